/*
 * Converts between code page 936 and UTF-16, copies byte strings into the text store and reads
 * window texts. Both conversions call Win32 twice, first to measure and then to fill. They pass
 * explicit lengths, so a zero byte inside a string does not end it.
 */
#include "text_codec.h"

#include <windows.h>

#include <cstring>

namespace qv {

std::wstring WideFromGbk(const char* gbk) {
  return WideFromGbk(std::string(gbk ? gbk : ""));
}

std::wstring WideFromGbk(const std::string& gbk) {
  // Win32 reports an error for a length of 0, so empty input has to leave before the calls.
  if (gbk.empty()) return std::wstring();
  int n =
      MultiByteToWideChar(kTextCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(kTextCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), &wide[0], n);
  return wide;
}

std::string GbkFromWide(const wchar_t* wide, size_t length) {
  if (length == 0) return std::string();
  int n = WideCharToMultiByte(kTextCodePage, 0, wide, static_cast<int>(length), nullptr, 0, nullptr,
                              nullptr);
  std::string gbk(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(kTextCodePage, 0, wide, static_cast<int>(length), &gbk[0], n, nullptr,
                      nullptr);
  return gbk;
}

std::string GbkFromWide(const std::wstring& wide) {
  return GbkFromWide(wide.data(), wide.size());
}

Text NewTextOrNone(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  // The extra byte is for the terminator: 4 bytes take a 5-byte block with the zero at index 4.
  Text text = static_cast<Text>(AllocateMemory(static_cast<uint32_t>(bytes.size() + 1)));
  std::memcpy(text, bytes.data(), bytes.size());
  text[bytes.size()] = '\0';
  return text;
}

std::wstring WindowTextWide(void* hwnd) {
  HWND h = static_cast<HWND>(hwnd);
  int length = GetWindowTextLengthW(h);
  if (length <= 0) return std::wstring();
  // GetWindowTextW also writes a terminator but does not count it, so the resize drops it and any
  // part that was not filled.
  std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
  wide.resize(static_cast<size_t>(GetWindowTextW(h, &wide[0], length + 1)));
  return wide;
}

std::string WindowTextGbk(void* hwnd) {
  return GbkFromWide(WindowTextWide(hwnd));
}

}  // namespace qv
