// What the unit tests look at: pixels of the screen, GDI and USER object counts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace unittest {

// A block of the screen as the user sees it, in screen coordinates.
struct Capture {
  RECT rect{};
  std::vector<COLORREF> pixels;  // rows top-down

  int width() const { return rect.right - rect.left; }
  int height() const { return rect.bottom - rect.top; }
  bool Contains(int x, int y) const {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
  }
  COLORREF At(int x, int y) const {
    return pixels[static_cast<size_t>(y - rect.top) * width() + (x - rect.left)];
  }
  bool operator==(const Capture& other) const {
    return EqualRect(&rect, &other.rect) && pixels == other.pixels;
  }
};

// Lets painting finish and the window surface reach the screen, then copies `screenRect`.
Capture CaptureScreen(const RECT& screenRect);
// A window's rectangle in screen coordinates, cut to its parent's client area.
RECT VisibleScreenRect(HWND window);
// `rect` given in the client coordinates of `window`, in screen coordinates.
RECT ClientToScreenRect(HWND window, RECT rect);

// Lets the window's pending paints happen and the result reach the screen.
void LetPaintsReachScreen(HWND window);

// Pixels that differ from the background where a glyph of `ink` may have been drawn over it:
// every channel lies between the background's and the ink's (anti-aliasing blends them).
bool IsBlendToward(COLORREF pixel, COLORREF background, COLORREF ink);

// The bounding box of pixels that differ from `reference`; empty when none do.
RECT DifferenceBounds(const Capture& shown, const Capture& reference);
// The bounding box of pixels that differ from a plain colour.
RECT InkBounds(const Capture& shown, COLORREF background);

// Live GDI and USER objects of this process.
long GdiObjectCount();
long UserObjectCount();

// The bytes of a file, or nothing when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::wstring& path);

// Moves the mouse pointer out of the way, so that no control is drawn hot.
void ParkMouse();

}  // namespace unittest
