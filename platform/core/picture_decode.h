// Picture files decoded into pixels, without Win32, so that the readers can also be built and
// fuzzed natively: the kind told by the first bytes, JPEG with libjpeg, PNG with libpng, and BMP
// read here as Windows reads a DIB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

enum class PictureKind { None, Bmp, Jpeg, Png, Icon, Gif, Pcx };

// Looks at the first bytes only.
PictureKind DetectPictureKind(const std::vector<uint8_t>& file);

// 24-bit pixels, rows top-down, each row B, G, R per pixel and padded to 4 bytes (a DIB's rows).
// A picture with transparency also has one alpha byte per pixel, rows top-down and unpadded
// (0 transparent, 255 opaque); an opaque picture has none.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> alpha;
  size_t stride() const { return (static_cast<size_t>(width) * 3 + 3) & ~size_t(3); }
};

// The largest picture that is decoded, in pixels (about 100 MB of rows at the most); a larger
// one counts as undecodable rather than exhausting a 32-bit process.
constexpr size_t kMaxPicturePixels = size_t(1) << 25;
constexpr int kMaxPictureSide = 32767;

// Each is false when the file is not of its kind or cannot be decoded; `out` is then untouched.
bool DecodeJpeg(const std::vector<uint8_t>& file, DecodedPicture* out);
bool DecodePng(const std::vector<uint8_t>& file, DecodedPicture* out);
bool DecodeBmp(const std::vector<uint8_t>& file, DecodedPicture* out);
// Any picture kind that the platform decodes (JPEG, PNG, BMP); false otherwise. GIF, PCX and
// icons are recognised but not decoded here.
bool DecodePicture(const std::vector<uint8_t>& file, DecodedPicture* out);

// Lays a transparent picture onto a solid colour (r, g, b), once, and drops its alpha; an
// opaque picture is left as it is.
void ComposeOverColor(DecodedPicture* picture, uint8_t r, uint8_t g, uint8_t b);

// How many pictures this process has decoded, for tests that show a picture is decoded once.
long DecodedPictureCount();

}  // namespace qv
