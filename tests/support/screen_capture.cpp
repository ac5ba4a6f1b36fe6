/*
 * Paints into an off-screen 32-bit bitmap and copies its pixels out as COLORREFs. A screen capture
 * is the same path with a BitBlt from the screen as its drawing, so captures and reference
 * drawings share one format and can be compared directly.
 */
#include "screen_capture.h"

#include <cstdint>

#include "gdi.h"

namespace qvtest {

Capture CaptureDrawing(const RECT& screenRect, const std::function<void(HDC)>& draw) {
  Capture c;
  c.rect = screenRect;
  const int w = c.width(), h = c.height();
  if (w <= 0 || h <= 0) return c;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // A negative height makes the rows run top-down, the order Capture indexes.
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
    draw(memory.get());
  }
  // GDI may batch its drawing, so it is flushed before the bits are read directly.
  GdiFlush();
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  c.pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < c.pixels.size(); ++i) {
    const uint32_t v = p[i];  // B, G, R, unused
    // COLORREF keeps red in the low byte, the reverse of the bitmap: 0x00FF8000 becomes RGB(255,
    // 128, 0). Rows of 32-bit pixels have no padding, so one running index covers them all.
    c.pixels[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  return c;
}

Capture CaptureScreen(const RECT& screenRect) {
  return CaptureDrawing(screenRect, [&](HDC memory) {
    qv::WindowDC screen(nullptr);
    BitBlt(memory, 0, 0, screenRect.right - screenRect.left, screenRect.bottom - screenRect.top,
           screen.get(), screenRect.left, screenRect.top, SRCCOPY);
  });
}

}  // namespace qvtest
