// A separate Windows program that looks at a running Quorvel from outside, as another process:
//   probe caption        the caption by which Quorvel's window is found
//   probe windows        one line per window: kind, screen rect, text as GBK hex
//   probe clip TEXT [MS]  puts TEXT (UTF-8) on the clipboard as another program would, and
//                        stays MS milliseconds
// It exits with 3 when Quorvel's window is not there.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "main_window_caption.h"

namespace {

std::string Hex(const std::wstring& w) {
  std::string gbk;
  if (!w.empty()) {
    int n = WideCharToMultiByte(936, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr,
                                nullptr);
    gbk.resize(static_cast<size_t>(n));
    WideCharToMultiByte(936, 0, w.data(), static_cast<int>(w.size()), &gbk[0], n, nullptr, nullptr);
  }
  std::string out;
  char b[4];
  for (unsigned char c : gbk) {
    std::snprintf(b, sizeof b, "%02X", c);
    out += b;
  }
  return out.empty() ? "-" : out;
}

std::wstring TextOf(HWND h) {
  wchar_t buffer[512] = {};
  // WM_GETTEXT works across processes for every window class.
  SendMessageTimeoutW(h, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000,
                      nullptr);
  return buffer;
}

void PrintWindow(const char* kind, HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  char narrowClass[64] = {};
  WideCharToMultiByte(CP_ACP, 0, cls, -1, narrowClass, sizeof narrowClass, nullptr, nullptr);
  std::printf("%s %s %ld %ld %ld %ld %s\n", kind, narrowClass, r.left, r.top, r.right, r.bottom,
              Hex(TextOf(h)).c_str());
}

BOOL CALLBACK PrintChild(HWND h, LPARAM) {
  PrintWindow("unit", h);
  return TRUE;
}

int Windows() {
  HWND main = FindWindowW(nullptr, qvtest::kMainWindowCaptionW);
  if (!main) return 3;
  PrintWindow("window", main);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  std::printf("client %ld %ld\n", origin.x, origin.y);
  HWND focus = nullptr;
  DWORD thread = GetWindowThreadProcessId(main, nullptr);
  GUITHREADINFO info{sizeof info};
  if (GetGUIThreadInfo(thread, &info)) focus = info.hwndFocus;
  EnumChildWindows(main, PrintChild, 0);
  if (focus) PrintWindow("focus", focus);
  return 0;
}

int Clip(const char* utf8, int holdMs) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(n) * sizeof(wchar_t));
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, static_cast<wchar_t*>(GlobalLock(mem)), n);
  GlobalUnlock(mem);
  for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i) Sleep(20);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, mem);
  CloseClipboard();
  // Stay a while: under Wine the clipboard's owner must still be there when the paste comes.
  if (holdMs > 0) Sleep(static_cast<DWORD>(holdMs));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "caption") {
    std::printf("%s\n", qvtest::kMainWindowCaption);
    return 0;
  }
  if (argc >= 2 && std::string(argv[1]) == "windows") return Windows();
  if (argc >= 3 && std::string(argv[1]) == "clip")
    return Clip(argv[2], argc >= 4 ? std::atoi(argv[3]) : 0);
  std::fprintf(stderr, "usage: probe caption | probe windows | probe clip TEXT\n");
  return 2;
}
