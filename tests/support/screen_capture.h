// What the user sees: blocks of the screen copied in one BitBlt.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace qvtest {

// A block of the screen, in screen coordinates.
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

// Copies `screenRect` as the screen shows it now; no pixels when the rectangle is empty.
Capture CaptureScreen(const RECT& screenRect);

// What `draw` paints into a memory DC of the rectangle's size (origin at its top-left), as a
// capture of that rectangle: to compare the screen with a picture drawn as it should look.
Capture CaptureDrawing(const RECT& screenRect, const std::function<void(HDC)>& draw);

}  // namespace qvtest
