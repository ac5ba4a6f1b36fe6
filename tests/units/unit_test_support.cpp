/*
 * Reads pixels back from the screen and measures them, and counts the process's GDI and user
 * objects so that leaks show. A test first lets pending paints arrive, then captures a rectangle,
 * then asks for the box around the pixels that differ from a reference or a background. Captures
 * keep their screen rectangle, and the boxes are in the same screen coordinates. The functions
 * share no state, so the waiting is left to the caller: CaptureScreen takes whatever is on display
 * at that moment.
 */
#include "unit_test_support.h"

#include <algorithm>

#include "gdi.h"
#include "gui_test.h"

namespace unittest {

void LetPaintsReachScreen(HWND window) {
  qvtest::Settle(window);
  // Wine copies a window's surface to the display from the message loop, not at EndPaint.
  qvtest::SleepPumping(120);
}

Capture CaptureScreen(const RECT& screenRect) {
  Capture c;
  c.rect = screenRect;
  const int w = c.width(), h = c.height();
  // An empty rectangle gives a capture without pixels.
  if (w <= 0 || h <= 0) return c;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // A negative height makes the rows run from the top down, so the copy below keeps their order.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  qv::WindowDC screen(nullptr);
  void* bits = nullptr;
  qv::OwnedBitmap dib(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  qv::MemoryDC memory(screen.get());
  {
    qv::ScopedSelect selected(memory.get(), dib.get());
    BitBlt(memory.get(), 0, 0, w, h, screen.get(), screenRect.left, screenRect.top, SRCCOPY);
  }
  // GDI may batch its calls; the bits must not be read until the copy has finished.
  GdiFlush();
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  c.pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < c.pixels.size(); ++i) {
    const uint32_t v = p[i];  // B, G, R, unused
    // COLORREF holds red in the lowest byte, so red and blue change places: 0x00FF8000 becomes
    // 0x000080FF.
    c.pixels[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  return c;
}

RECT ClientToScreenRect(HWND window, RECT rect) {
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT VisibleScreenRect(HWND window) {
  RECT r, parentClient;
  GetWindowRect(window, &r);
  HWND parent = GetParent(window);
  // A window without a parent has nothing to cut it off, so its full rectangle is returned.
  if (!parent) return r;
  GetClientRect(parent, &parentClient);
  parentClient = ClientToScreenRect(parent, parentClient);
  IntersectRect(&r, &r, &parentClient);
  return r;
}

// Each channel is judged alone, ends included. From grey 128, 128, 128 to red 255, 0, 0 the pixel
// 200, 100, 20 passes, though its channels are mixed in different proportions.
bool IsBlendToward(COLORREF pixel, COLORREF background, COLORREF ink) {
  auto between = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
  return between(GetRValue(pixel), GetRValue(background), GetRValue(ink)) &&
         between(GetGValue(pixel), GetGValue(background), GetGValue(ink)) &&
         between(GetBValue(pixel), GetBValue(background), GetBValue(ink));
}

namespace {
template <typename Differs>
RECT Bounds(const Capture& shown, Differs differs) {
  // Right and bottom are exclusive: a single differing pixel at 5,7 gives 5,7,6,8. No difference
  // gives the empty rectangle.
  RECT b{0, 0, 0, 0};
  bool any = false;
  for (int y = shown.rect.top; y < shown.rect.bottom; ++y)
    for (int x = shown.rect.left; x < shown.rect.right; ++x) {
      if (!differs(x, y)) continue;
      if (!any) {
        b = RECT{x, y, x + 1, y + 1};
        any = true;
      }
      b.left = std::min<LONG>(b.left, x);
      b.top = std::min<LONG>(b.top, y);
      b.right = std::max<LONG>(b.right, x + 1);
      b.bottom = std::max<LONG>(b.bottom, y + 1);
    }
  return b;
}
}  // namespace

// Both captures are read at the same screen position, so the reference must cover all of shown's
// rectangle.
RECT DifferenceBounds(const Capture& shown, const Capture& reference) {
  return Bounds(shown, [&](int x, int y) { return shown.At(x, y) != reference.At(x, y); });
}

RECT InkBounds(const Capture& shown, COLORREF background) {
  return Bounds(shown, [&](int x, int y) { return shown.At(x, y) != background; });
}

namespace {
// Wine answers GetGuiResources with 0. Its GDI handles carry their table index in the low word
// and it accepts a handle given by the index alone, so probing every index counts what lives.
long ProbeGdiHandleTable() {
  long count = 0;
  for (UINT_PTR index = 1; index < 0x10000; ++index)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
  return count;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM counter) {
  ++*reinterpret_cast<long*>(counter);
  EnumChildWindows(window, CountWindow, counter);
  return TRUE;
}
}  // namespace

long GdiObjectCount() {
  long reported = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  return reported != 0 ? reported : ProbeGdiHandleTable();
}

long UserObjectCount() {
  long reported = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
  // Otherwise only windows of the calling thread are counted.
  if (reported != 0) return reported;
  long windows = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<uint8_t> ReadFileBytes(const std::wstring& path) {
  std::vector<uint8_t> bytes;
  HANDLE f =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A file that cannot be opened gives the same empty result as an empty one.
  if (f == INVALID_HANDLE_VALUE) return bytes;
  uint8_t buffer[8192];
  DWORD got = 0;
  // A successful read of 0 bytes marks the end of the file.
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got)
    bytes.insert(bytes.end(), buffer, buffer + got);
  CloseHandle(f);
  return bytes;
}

void ParkMouse() {
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

}  // namespace unittest
