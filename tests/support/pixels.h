// What the screen shows of a window's client area, read back in one copy; an icon's size.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "gdi.h"
#include "gui_test.h"
#include "picture.h"
#include "screen_capture.h"

namespace qvtest {

struct ClientPixels {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  // Rows lie one after another from the top: with a width of 10, at(2, 1) is entry 12. The caller
  // keeps x and y in range.
  COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline ClientPixels CaptureClient(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  Capture shown = CaptureScreen(client);
  ClientPixels out;
  out.width = shown.width();
  out.height = shown.height();
  out.pixels = std::move(shown.pixels);
  return out;
}

inline COLORREF PicturePixel(const qv::DecodedPicture& picture, int x, int y) {
  // Rows are stride() bytes apart, and each pixel is three bytes in the order blue, green, red.
  const uint8_t* p = picture.pixels.data() + static_cast<size_t>(y) * picture.stride() + x * 3;
  return RGB(p[2], p[1], p[0]);
}

// The tolerance holds for each channel by itself: with 5, all three may be off by 5 at once.
inline bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// An icon's size in pixels (0 × 0 for no icon).
inline SIZE IconSize(HICON icon) {
  ICONINFO info{};
  SIZE size{0, 0};
  if (!icon || !GetIconInfo(icon, &info)) return size;
  // GetIconInfo hands out new bitmaps that the caller must delete, so both get an owner at once.
  qv::OwnedBitmap color(info.hbmColor), mask(info.hbmMask);
  BITMAP bm{};
  GetObjectW(color ? color.get() : mask.get(), sizeof bm, &bm);
  // An icon without a colour bitmap stacks two masks in one bitmap, so a mask of 32 × 64 means an
  // icon of 32 × 32.
  return SIZE{bm.bmWidth, color ? bm.bmHeight : bm.bmHeight / 2};
}

}  // namespace qvtest
