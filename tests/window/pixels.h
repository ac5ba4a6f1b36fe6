// What the screen shows of a window's client area, read back in one copy.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "gdi.h"
#include "picture.h"

namespace qvtest {

// Rows run from the top, without padding. `at` checks no bounds, so callers must stay within width
// and height.
struct ClientPixels {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Copies from the screen and not from the window, so units and anything lying on top are included;
// the window has to be visible and uncovered.
inline ClientPixels CaptureClient(HWND window) {
  ClientPixels out;
  RECT client;
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  out.width = client.right;
  out.height = client.bottom;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = out.width;
  // A negative height makes row 0 the top one.
  bi.bmiHeader.biHeight = -out.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  qv::WindowDC screen(nullptr);
  qv::MemoryDC memory(screen.get());
  void* bits = nullptr;
  qv::OwnedBitmap dib(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  {
    // The scope deselects the bitmap before its owner deletes it, since a selected bitmap cannot
    // be deleted.
    qv::ScopedSelect selected(memory.get(), dib.get());
    BitBlt(memory.get(), 0, 0, out.width, out.height, screen.get(), origin.x, origin.y, SRCCOPY);
  }
  // GDI may batch the copy; it must be complete before the bits are read directly.
  GdiFlush();
  const uint8_t* p = static_cast<const uint8_t*>(bits);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  // Bytes lie as blue, green, red, unused.
  for (size_t i = 0; i < out.pixels.size(); ++i, p += 4) out.pixels[i] = RGB(p[2], p[1], p[0]);
  return out;
}

// Rows start `stride()` bytes apart, with three bytes a pixel, blue first.
inline COLORREF PicturePixel(const qv::DecodedPicture& picture, int x, int y) {
  const uint8_t* p = picture.pixels.data() + static_cast<size_t>(y) * picture.stride() + x * 3;
  return RGB(p[2], p[1], p[0]);
}

inline bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

inline std::vector<uint8_t> ReadFileBytes(const wchar_t* path) {
  std::vector<uint8_t> bytes;
  HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  uint8_t buffer[4096];
  DWORD got = 0;
  // A successful read of zero bytes marks the end.
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got)
    bytes.insert(bytes.end(), buffer, buffer + got);
  CloseHandle(f);
  return bytes;
}

}  // namespace qvtest
