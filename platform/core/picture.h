// Pictures of the settings records: their kind told by their first bytes, JPEG decoded with
// libjpeg, icons loaded as icons.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "gdi.h"

namespace qv {

enum class PictureKind { None, Bmp, Jpeg, Png, Icon, Gif, Pcx };

// Pure: looks at the first bytes only.
PictureKind DetectPictureKind(const std::vector<uint8_t>& file);

// 24-bit pixels, rows top-down, each row B, G, R per pixel and padded to 4 bytes (a DIB's rows).
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  size_t stride() const { return (static_cast<size_t>(width) * 3 + 3) & ~size_t(3); }
};

// False when the picture is not a JPEG or libjpeg cannot decode it.
bool DecodeJpeg(const std::vector<uint8_t>& file, DecodedPicture* out);
// Any picture kind that the platform decodes (JPEG here); false otherwise.
bool DecodePicture(const std::vector<uint8_t>& file, DecodedPicture* out);

// An icon made from the first image of an ICO file, at that image's own size; null when the
// file is no icon file or its image cannot be made into an icon. The caller destroys it.
HICON CreateIconFromIcoFile(const std::vector<uint8_t>& file);

// A bitmap compatible with the screen, of the picture's own size; empty when it cannot be made.
OwnedBitmap CreateScreenBitmap(const DecodedPicture& picture);

// How many pictures this process has decoded, for tests that show a picture is decoded once.
long DecodedPictureCount();

}  // namespace qv
