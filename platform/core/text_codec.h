// Texts are code page 936 throughout; Win32 is spoken to through the wide API, so the window is
// right whatever the system's ANSI code page is.
#pragma once

#include <string>

#include "quorvel/platform.h"

namespace qv {

constexpr unsigned kTextCodePage = 936;

std::wstring WideFromGbk(const std::string& gbk);
std::wstring WideFromGbk(const char* gbk);  // null counts as empty
std::string GbkFromWide(const std::wstring& wide);
std::string GbkFromWide(const wchar_t* wide, size_t length);

// A new text from the text store holding these bytes, or no text when they are empty.
Text NewTextOrNone(const std::string& bytes);

// A Win32 window's text, as it stands and as code page 936.
std::wstring WindowTextWide(void* hwnd);
std::string WindowTextGbk(void* hwnd);

}  // namespace qv
