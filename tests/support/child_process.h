// Helpers for tests that start a program as a whole process and watch it from outside: its
// windows, its exit code and the log it writes (fatal_report.h reads its error box).
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvtest {

// A started process; `process` is null when it could not be started.
struct Started {
  HANDLE process = nullptr;
  DWORD pid = 0;
};

Started Start(const std::wstring& commandLine);
// Its exit code, or 0xDEAD when it has not ended within the time (it is ended then). Closes the
// process handle.
DWORD WaitExit(const Started& started, int timeoutMs = 15000);

// Started, its window with this title closed once it shows, and ended with exit code 0.
::testing::AssertionResult EndsWithZeroWhenItsWindowIsClosed(const std::wstring& commandLine,
                                                             const std::wstring& title);

// A visible top-level window of the process with exactly this title; looks at least once.
HWND FindProcessWindow(DWORD pid, const std::wstring& title, int timeoutMs = 15000);

// Likewise, but looking no longer than the process lives.
HWND AwaitProcessWindow(const Started& started, const std::wstring& title, int timeoutMs = 15000);
// A text cut at every CR LF; a text without one is a single line.
std::vector<std::string> SplitAtCrLf(const std::string& text);

// A fresh path in the temporary folder where no file exists yet.
std::wstring TempLogPath(const wchar_t* prefix = L"qvl");
// The lines of a log file, without their line ends; none when it cannot be read.
std::vector<std::string> ReadLogLines(const std::wstring& path);

}  // namespace qvtest
