/*
 * Turns windows and captures into rectangles in screen coordinates, the coordinates in which
 * captures are indexed. A test lets the paints reach the screen, captures an area, and then asks
 * for the bounds of the pixels that differ from a reference or a plain colour.
 */
#include "screen_areas.h"

#include <algorithm>

#include "gui_test.h"

namespace qvtest {

void LetPaintsReachScreen(HWND window) {
  qvtest::Settle(window);
  // Wine copies a window's surface to the display from the message loop, not at EndPaint.
  qvtest::SleepPumping(120);
}

RECT ClientToScreenRect(HWND window, RECT rect) {
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT VisibleScreenRect(HWND window) {
  RECT r, parentClient;
  GetWindowRect(window, &r);
  HWND parent = GetParent(window);
  // A window without a parent has no client area to be cut to.
  if (!parent) return r;
  GetClientRect(parent, &parentClient);
  parentClient = ClientToScreenRect(parent, parentClient);
  IntersectRect(&r, &r, &parentClient);
  return r;
}

// The ends are included and may come in either order: between 200 and 255, 230 passes and 190
// fails. An unchanged background pixel passes as well, so a caller looking for ink must sort those
// out first.
bool IsBlendToward(COLORREF pixel, COLORREF background, COLORREF ink) {
  auto between = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
  return between(GetRValue(pixel), GetRValue(background), GetRValue(ink)) &&
         between(GetGValue(pixel), GetGValue(background), GetGValue(ink)) &&
         between(GetBValue(pixel), GetBValue(background), GetBValue(ink));
}

namespace {
// Right and bottom are exclusive: a single differing pixel at (5, 7) gives {5, 7, 6, 8}.
template <typename Differs>
RECT Bounds(const Capture& shown, Differs differs) {
  RECT b{0, 0, 0, 0};
  bool any = false;
  for (int y = shown.rect.top; y < shown.rect.bottom; ++y)
    for (int x = shown.rect.left; x < shown.rect.right; ++x) {
      if (!differs(x, y)) continue;
      // The first hit sets the box; growing it from zeros would pin left and top to 0.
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

RECT DifferenceBounds(const Capture& shown, const Capture& reference) {
  // `reference` must cover the whole rectangle of `shown`, since At does not check its
  // coordinates.
  return Bounds(shown, [&](int x, int y) { return shown.At(x, y) != reference.At(x, y); });
}

RECT InkBounds(const Capture& shown, COLORREF background) {
  return Bounds(shown, [&](int x, int y) { return shown.At(x, y) != background; });
}

void ParkMouse() {
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

}  // namespace qvtest
