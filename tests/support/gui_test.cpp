/*
 * Feeds real keyboard and mouse input to the main window and runs the thread's message loop by
 * hand, so that a test can act and then look at the result. Input goes out through SendInput;
 * Settle or PumpUntil then dispatches what it caused, since nothing else pumps messages while a
 * test body runs. The helpers that leave input unsettled need such a call afterwards. Window and
 * unit handles are looked up in the runtime at each use, and are null when the window or unit is
 * not found.
 */
#include "gui_test.h"

#include <algorithm>
#include <cstdio>

#include "gdi.h"
#include "runtime.h"
#include "ui/window_ids.h"
#include "window_unit.h"

namespace qvtest {
namespace {
constexpr UINT kSentinel = WM_APP + 0x3F1;
}

void PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) qv::DispatchThreadMessage(msg);
}

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of 0.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    // Wakes on new messages or after 10 ms, so a condition that changes without a message is
    // noticed too.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    PumpPending();
  }
  return true;
}

void Settle(HWND hwnd) {
  bool arrived = false;
  MSG msg;
  PostMessageW(hwnd, kSentinel, 0, 0);
  // Bounds the wait when the sentinel cannot arrive, for example because a handler destroyed the
  // window first. Settle then returns without telling its caller.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
  while (!arrived && std::chrono::steady_clock::now() < end) {
    // Whatever is queued first; only an empty queue is worth waiting on.
    bool handledAny = false;
    while (!arrived && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      handledAny = true;
      // Both message and window must match. The sentinel is consumed here and never reaches the
      // window procedure.
      if (msg.message == kSentinel && msg.hwnd == hwnd)
        arrived = true;
      else
        qv::DispatchThreadMessage(msg);
    }
    if (!arrived && !handledAny) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  // Posted messages are retrieved ahead of input and paint messages, so the sentinel can overtake
  // those; this last round handles what it passed.
  PumpPending();
}

void SleepPumping(int ms) {
  // The condition never holds, so the pumping lasts the full time.
  PumpUntil([] { return false; }, ms);
}

void SendKeyStrokes(const std::vector<KeyStroke>& strokes) {
  std::vector<INPUT> in(strokes.size());
  for (size_t i = 0; i < strokes.size(); ++i) {
    in[i].type = INPUT_KEYBOARD;
    in[i].ki.wVk = strokes[i].vk;
    in[i].ki.wScan = static_cast<WORD>(MapVirtualKeyW(strokes[i].vk, MAPVK_VK_TO_VSC));
    in[i].ki.dwFlags =
        (strokes[i].up ? KEYEVENTF_KEYUP : 0) | (strokes[i].extended ? KEYEVENTF_EXTENDEDKEY : 0);
  }
  // One call keeps the strokes together: no other input can fall between a press and its release.
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

namespace {
void SendKey(WORD vk, bool up, bool extended) {
  SendKeyStrokes({KeyStroke{vk, up, extended}});
}
HWND SettleTarget() {
  HWND h = MainWindowHandle();
  return h ? h : GetDesktopWindow();
}
}  // namespace

void KeyDown(WORD vk, bool extended) {
  SendKey(vk, false, extended);
  Settle(SettleTarget());
}
void KeyUp(WORD vk, bool extended) {
  SendKey(vk, true, extended);
  Settle(SettleTarget());
}
void PressKey(WORD vk, bool extended) {
  PressKeyIn(SettleTarget(), vk, extended);
}
void PressKeyIn(HWND window, WORD vk, bool extended) {
  SendKeyStrokes({KeyStroke{vk, false, extended}, KeyStroke{vk, true, extended}});
  Settle(window);
}

void TypeText(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT in[2]{};
    for (int i = 0; i < 2; ++i) {
      in[i].type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE the scan field carries the UTF-16 unit and the virtual key stays 0.
      // The first entry is the press, the second the release.
      in[i].ki.wScan = c;
      in[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, in, sizeof(INPUT));
    Settle(SettleTarget());
  }
}

void MouseAt(POINT p, DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute mouse coordinates run from 0 to 65535 across the screen, whatever its size: at a
  // width of 1024, x 0 gives 0 and x 1023 gives 65535.
  in.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
  SendInput(1, &in, sizeof in);
}

void ClickAt(POINT p) {
  MouseAt(p, 0);
  MouseAt(p, MOUSEEVENTF_LEFTDOWN);
  MouseAt(p, MOUSEEVENTF_LEFTUP);
  Settle(SettleTarget());
}

void DoubleClickAt(POINT p) {
  // Nothing settles between the two clicks, which keeps them well inside the double-click time.
  MouseAt(p, 0);
  MouseAt(p, MOUSEEVENTF_LEFTDOWN);
  MouseAt(p, MOUSEEVENTF_LEFTUP);
  MouseAt(p, MOUSEEVENTF_LEFTDOWN);
  MouseAt(p, MOUSEEVENTF_LEFTUP);
  Settle(SettleTarget());
}

void ClickHere(DWORD downFlag, DWORD upFlag) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = downFlag;
  in[1].mi.dwFlags = upFlag;
  SendInput(2, in, sizeof(INPUT));
}

HWND LoadMainWindow() {
  qv::Runtime& rt = qv::Runtime::Get();
  // A runtime that is already initialized, perhaps with a test's own definition, is kept, and just
  // the window is loaded.
  if (!rt.initialized()) {
    InitializeRuntime();
    RegisterExitRoutine([] {});
  }
  LoadWindow(MainWindow);
  HWND h = MainWindowHandle();
  SetForegroundWindow(h);
  // When the X server's focus event reaches Wine, Wine takes the keyboard state from X; keys
  // sent before that (a Shift held with SendInput, say) would be forgotten half-way.
  SleepPumping(150);
  Settle(h);
  return h;
}

void DestroyMainWindow() {
  // A test may have closed the window itself; then there is nothing to destroy, but leftover
  // messages are still drained before the next test.
  HWND h = MainWindowHandle();
  if (h) DestroyWindow(h);
  PumpPending();
}

HWND MainWindowHandle() {
  qv::WindowUnit* w = qv::Runtime::Get().FindLoadedWindow(MainWindow);
  return w ? w->hwnd() : nullptr;
}

HWND UnitHandle(UnitId unit) {
  qv::WindowUnit* w = qv::Runtime::Get().FindLoadedWindow(MainWindow);
  qv::Unit* u = w ? w->FindUnit(unit) : nullptr;
  return u ? u->hwnd() : nullptr;
}

std::string HexBytes(const std::string& bytes) {
  std::string out;
  // Room for a space, two digits and the terminator. The loop variable is unsigned so that 0xCA
  // prints as "CA" and not sign-extended.
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", c);
    out += b;
  }
  return out;
}

COLORREF ScreenPixel(int x, int y) {
  qv::WindowDC screen(nullptr);
  return GetPixel(screen.get(), x, y);
}

bool PutOnClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // The clipboard wants a movable block, and the text in it must include its terminator, hence the
  // extra character.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* p = static_cast<wchar_t*>(GlobalLock(block));
  std::copy(text.c_str(), text.c_str() + text.size() + 1, p);
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);  // the clipboard owns the block now
  CloseClipboard();
  return true;
}

std::vector<uint8_t> ReadFileBytes(const std::wstring& path) {
  std::vector<uint8_t> bytes;
  HANDLE f =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  uint8_t buffer[8192];
  DWORD got = 0;
  // A successful read of 0 bytes marks the end of the file. A read that fails midway also ends the
  // loop, and the bytes gathered so far are returned.
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got)
    bytes.insert(bytes.end(), buffer, buffer + got);
  CloseHandle(f);
  return bytes;
}

}  // namespace qvtest
