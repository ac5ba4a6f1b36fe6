/*
 * Starts a program, finds its windows from outside by process id and title, and collects its exit
 * code and log. Start hands the process handle to the caller, and WaitExit closes it, so a started
 * process is waited for once and its handle not used afterwards. Both window searches poll through
 * SearchOnce until a deadline. The log helpers work on files and texts alone and can be used once
 * the process has ended.
 */
#include "child_process.h"

#include <sstream>

#include "gui_test.h"

namespace qvtest {

Started Start(const std::wstring& commandLine) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into the command line, so it gets a copy of its own, ended with a
  // null.
  std::vector<wchar_t> cmd(commandLine.begin(), commandLine.end());
  cmd.push_back(L'\0');
  Started s;
  if (CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    CloseHandle(pi.hThread);
    s.process = pi.hProcess;
    s.pid = pi.dwProcessId;
  }
  return s;
}

DWORD WaitExit(const Started& started, int timeoutMs) {
  // Stays as it is when the wait fails or runs out of time, so the caller sees the same value the
  // process is ended with.
  DWORD code = 0xDEAD;
  if (WaitForSingleObject(started.process, timeoutMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(started.process, &code);
  else
    TerminateProcess(started.process, 0xDEAD);
  CloseHandle(started.process);
  return code;
}

namespace {
// `title` is a reference, which is enough because the search lives no longer than the SearchOnce
// call.
struct ProcessWindowSearch {
  DWORD pid;
  const std::wstring& title;
  HWND found;
};

// Returning FALSE stops the enumeration at the first match; TRUE goes on to the next window.
BOOL CALLBACK MatchProcessWindow(HWND h, LPARAM p) {
  auto* s = reinterpret_cast<ProcessWindowSearch*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  wchar_t text[256] = {};
  GetWindowTextW(h, text, 256);
  if (owner == s->pid && s->title == text && IsWindowVisible(h)) {
    s->found = h;
    return FALSE;
  }
  return TRUE;
}

HWND SearchOnce(DWORD pid, const std::wstring& title) {
  ProcessWindowSearch search{pid, title, nullptr};
  EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
}  // namespace

HWND FindProcessWindow(DWORD pid, const std::wstring& title, int timeoutMs) {
  // The deadline is checked after a search, so a timeout of 0 still looks once.
  const DWORD end = GetTickCount() + timeoutMs;
  for (;;) {
    if (HWND found = SearchOnce(pid, title)) return found;
    if (GetTickCount() >= end) return nullptr;
    Sleep(50);
  }
}

HWND AwaitProcessWindow(const Started& started, const std::wstring& title, int timeoutMs) {
  // The 50 ms wait on the process handle serves as the pause between searches and ends early when
  // the process does.
  const DWORD end = GetTickCount() + timeoutMs;
  for (;;) {
    if (HWND found = SearchOnce(started.pid, title)) return found;
    if (GetTickCount() >= end) return nullptr;
    // A process that has ended shows no window any more.
    if (WaitForSingleObject(started.process, 50) == WAIT_OBJECT_0) return nullptr;
  }
}

::testing::AssertionResult EndsWithZeroWhenItsWindowIsClosed(const std::wstring& commandLine,
                                                             const std::wstring& title) {
  const Started started = Start(commandLine);
  if (!started.process) return ::testing::AssertionFailure() << "not started";
  HWND window = FindProcessWindow(started.pid, title);
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
  // Without a window there is nothing to wait for: a timeout of 0 ends a process that is still
  // running and closes its handle before the failure is reported.
  const DWORD code = WaitExit(started, window ? 15000 : 0);
  if (!window) return ::testing::AssertionFailure() << "its window did not show";
  if (code != 0) return ::testing::AssertionFailure() << "exit code " << code;
  return ::testing::AssertionSuccess();
}

// The text after the last CR LF is kept even when empty: "a\r\nb\r\n" gives "a", "b" and "".
std::vector<std::string> SplitAtCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  lines.push_back(text.substr(from));
  return lines;
}

std::wstring TempLogPath(const wchar_t* prefix) {
  wchar_t dir[MAX_PATH], path[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  GetTempFileNameW(dir, prefix, 0, path);
  // Given 0 as its number, GetTempFileNameW creates the file to claim the name. It is deleted so
  // that a log exists only if the started program writes one.
  DeleteFileW(path);
  return path;
}

std::vector<std::string> ReadLogLines(const std::wstring& path) {
  std::vector<std::string> lines;
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  // Unlike SplitAtCrLf, getline gives no empty line after a final line end, so a log of two
  // finished lines reads as two.
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qvtest
