/*
 * Turns picture data into what Windows draws: the first image of an ICO file becomes an icon, and
 * decoded pixels become a bitmap for the screen. Both functions leave the caller's data unchanged
 * and answer input they refuse with a null or empty result.
 */
#include "picture.h"

namespace qv {

HICON CreateIconFromIcoFile(const std::vector<uint8_t>& file) {
  // ICONDIR (6 bytes) then ICONDIRENTRY records of 16 bytes; only type 1 is an icon.
  if (file.size() < 6 + 16 || file[0] != 0 || file[1] != 0 || file[2] != 1 || file[3] != 0)
    return nullptr;
  const uint16_t count = static_cast<uint16_t>(file[4] | (file[5] << 8));
  if (count == 0) return nullptr;
  const uint8_t* entry = file.data() + 6;
  auto u32 = [](const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  };
  // A side is stored in one byte, so 256 is written as 0.
  const int width = entry[0] ? entry[0] : 256, height = entry[1] ? entry[1] : 256;
  const uint32_t size = u32(entry + 8), offset = u32(entry + 12);
  // The offset is tested first so that the subtraction cannot wrap: in a file of 1000 bytes,
  // offset 900 leaves 100, and a size of 200 is refused.
  if (offset > file.size() || size > file.size() - offset || size < 40) return nullptr;
  // The image is an icon resource as it stands (a DIB or a PNG); it is not altered in place.
  std::vector<uint8_t> image(file.begin() + offset, file.begin() + offset + size);
  return CreateIconFromResourceEx(image.data(), size, TRUE, 0x00030000, width, height,
                                  LR_DEFAULTCOLOR);
}

OwnedBitmap CreateScreenBitmap(const DecodedPicture& picture, COLORREF background) {
  if (picture.width <= 0 || picture.height <= 0) return OwnedBitmap();
  const DecodedPicture* opaque = &picture;
  DecodedPicture composed;
  if (!picture.alpha.empty()) {
    // Composing overwrites the pixels and drops the alpha, so it works on a copy.
    composed = picture;
    ComposeOverColor(&composed, GetRValue(background), GetGValue(background),
                     GetBValue(background));
    opaque = &composed;
  }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = picture.width;
  bi.bmiHeader.biHeight = -picture.height;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  WindowDC screen(nullptr);
  return OwnedBitmap(CreateDIBitmap(screen.get(), &bi.bmiHeader, CBM_INIT, opaque->pixels.data(),
                                    &bi, DIB_RGB_COLORS));
}

}  // namespace qv
