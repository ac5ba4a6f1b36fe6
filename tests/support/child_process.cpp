#include "child_process.h"

#include <sstream>

namespace qvtest {

Started Start(const std::wstring& commandLine) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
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
  DWORD code = 0xDEAD;
  if (WaitForSingleObject(started.process, timeoutMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(started.process, &code);
  else
    TerminateProcess(started.process, 0xDEAD);
  CloseHandle(started.process);
  return code;
}

namespace {
struct ProcessWindowSearch {
  DWORD pid;
  const std::wstring& title;
  HWND found;
};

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
  const DWORD end = GetTickCount() + timeoutMs;
  for (;;) {
    if (HWND found = SearchOnce(pid, title)) return found;
    if (GetTickCount() >= end) return nullptr;
    Sleep(50);
  }
}

HWND AwaitProcessWindow(const Started& started, const std::wstring& title, int timeoutMs) {
  const DWORD end = GetTickCount() + timeoutMs;
  for (;;) {
    if (HWND found = SearchOnce(started.pid, title)) return found;
    if (GetTickCount() >= end) return nullptr;
    // A process that has ended shows no window any more.
    if (WaitForSingleObject(started.process, 50) == WAIT_OBJECT_0) return nullptr;
  }
}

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
  DeleteFileW(path);
  return path;
}

std::vector<std::string> ReadLogLines(const std::wstring& path) {
  std::vector<std::string> lines;
  HANDLE f =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return lines;
  char buffer[4096];
  DWORD got = 0;
  std::string all;
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got) all.append(buffer, got);
  CloseHandle(f);
  std::istringstream in(all);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qvtest
