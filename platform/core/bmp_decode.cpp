// BMP files read as Windows reads a DIB: the core (12-byte) and the info headers (40 bytes and
// the longer versions), bottom-up and top-down rows, 1, 4 and 8 bits through the colour table,
// 16 and 32 bits through bit masks (5-5-5 and 8-8-8 by default), 24 bits as B, G, R, and RLE8 and
// RLE4 run-length data. An alpha byte plays no part, as in a copy of a DIB to the screen. Every
// size and offset is checked against the file before anything is read.
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "picture_decode.h"

namespace qv {
namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12, kInfoHeader = 40, kInfoHeaderWithMasks = 52;
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// One colour of a 16- or 32-bit pixel, widened to 8 bits by repeating its bits, as GDI does.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1) == 0) ++shift;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1) != 0) ++bits;
  }
  uint8_t Of(uint32_t pixel) const {
    if (bits == 0) return 0;
    const uint32_t v = (pixel & mask) >> shift & ((bits == 32 ? 0 : (1u << bits)) - 1);
    if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
    uint32_t wide = 0;
    for (int at = 8 - bits;; at -= bits) {
      wide |= at >= 0 ? v << at : v >> -at;
      if (at <= 0) break;
    }
    return static_cast<uint8_t>(wide);
  }
};

struct BmpLayout {
  int width = 0, height = 0;  // height > 0
  bool topDown = false;
  int bitCount = 0;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue
  const uint8_t* palette = nullptr;
  size_t paletteCount = 0, paletteEntry = 4;
  const uint8_t* bits = nullptr;
  size_t stride = 0;
  bool runLength = false;
  size_t bitsSize = 0;  // of run-length data, up to the end of the file
};

// Reads and checks the headers; false for anything that is no readable DIB.
bool ReadLayout(const std::vector<uint8_t>& file, BmpLayout* l) {
  const uint8_t* f = file.data();
  const size_t size = file.size();
  if (size < kFileHeader + 4) return false;
  const uint32_t bitsOffset = U32(f + 10);
  const uint32_t headerSize = U32(f + kFileHeader);
  if (headerSize > size - kFileHeader) return false;
  const uint8_t* h = f + kFileHeader;
  int64_t width, height;
  uint32_t compression = kRgb, colorsUsed = 0;
  if (headerSize == kCoreHeader) {
    width = U16(h + 4);
    height = U16(h + 6);
    l->bitCount = U16(h + 10);
    l->paletteEntry = 3;
  } else if (headerSize >= kInfoHeader) {
    width = static_cast<int32_t>(U32(h + 4));
    height = static_cast<int32_t>(U32(h + 8));
    l->bitCount = U16(h + 14);
    compression = U32(h + 16);
    colorsUsed = U32(h + 32);
  } else {
    return false;
  }
  l->topDown = height < 0;
  if (height < 0) height = -height;
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPicturePixels)
    return false;
  l->width = static_cast<int>(width);
  l->height = static_cast<int>(height);

  const int b = l->bitCount;
  if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32) return false;
  size_t tables = kFileHeader + headerSize;  // where the masks or the colour table begin
  if (compression == kBitFields || compression == kAlphaBitFields) {
    if (b != 16 && b != 32) return false;
    const uint8_t* masks = h + kInfoHeader;
    if (headerSize < kInfoHeaderWithMasks) {
      // Masks after a 40-byte header: red, green, blue (and alpha, which plays no part).
      const size_t count = compression == kAlphaBitFields ? 16 : 12;
      if (count > size - tables) return false;
      masks = f + tables;
      tables += count;
    }
    for (int c = 0; c < 3; ++c) l->masks[c] = U32(masks + 4 * c);
  } else if (compression == kRle8 || compression == kRle4) {
    // Run-length data is bottom-up only, in 8 or 4 bits a pixel as its name says.
    if (b != (compression == kRle8 ? 8 : 4) || l->topDown) return false;
    l->runLength = true;
  } else if (compression == kRgb) {
    if (b == 16) {
      l->masks[0] = 0x7C00, l->masks[1] = 0x03E0, l->masks[2] = 0x001F;
    } else if (b == 32) {
      l->masks[0] = 0xFF0000, l->masks[1] = 0x00FF00, l->masks[2] = 0x0000FF;
    }
  } else {
    return false;
  }

  if (b <= 8) {
    const size_t most = size_t(1) << b;
    l->paletteCount = colorsUsed == 0 || colorsUsed > most ? most : colorsUsed;
    if (tables > size || l->paletteCount * l->paletteEntry > size - tables) return false;
    l->palette = f + tables;
  }

  l->stride = ((static_cast<size_t>(l->width) * b + 31) / 32) * 4;
  if (bitsOffset < kFileHeader + headerSize || bitsOffset > size) return false;
  if (!l->runLength && static_cast<uint64_t>(l->stride) * l->height > size - bitsOffset)
    return false;
  l->bits = f + bitsOffset;
  l->bitsSize = size - bitsOffset;
  return true;
}

// RLE8 and RLE4: runs of one index (two alternating ones in RLE4), absolute runs padded to two
// bytes, and the escapes end of line, end of picture and move by (dx, dy). Rows count from the
// bottom; pixels outside the picture are dropped, and those that no run reaches stay black, as
// in a bitmap that CreateDIBitmap made from the data. Every step reads at least two bytes, so
// the data's end ends it. Data that ends before its end-of-picture escape is cut short: false.
bool ReadRunLength(const BmpLayout& l, DecodedPicture* picture) {
  const uint8_t* data = l.bits;
  const size_t size = l.bitsSize;
  const bool four = l.bitCount == 4;
  auto put = [&](int x, int y, size_t index) {
    if (x >= l.width || y >= l.height || index >= l.paletteCount) return;
    std::memcpy(picture->pixels.data() + (l.height - 1 - y) * picture->stride() + x * 3,
                l.palette + index * l.paletteEntry, 3);
  };
  int x = 0, y = 0;
  size_t at = 0;
  while (at + 2 <= size) {
    const uint8_t count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i, ++x)
        put(x, y, four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (at + 2 > size) return false;
      x += data[at];
      y += data[at + 1];
      at += 2;
    } else {
      const size_t bytes = four ? (value + 1u) / 2 : value;
      if (bytes > size - at) return false;
      for (int i = 0; i < value; ++i, ++x)
        put(x, y,
            four ? (i % 2 == 0 ? data[at + i / 2] >> 4 : data[at + i / 2] & 0x0F) : data[at + i]);
      at += (bytes + 1) & ~size_t(1);
    }
    // What falls outside is dropped; x and y cannot grow without end.
    if (x > l.width) x = l.width;
    if (y > l.height) y = l.height;
  }
  return false;
}

void ReadRow(const BmpLayout& l, const uint8_t* from, uint8_t* to) {
  const int b = l.bitCount;
  if (b <= 8) {
    const int perByte = 8 / b;
    const unsigned indexMask = (1u << b) - 1;
    for (int x = 0; x < l.width; ++x) {
      const int shift = 8 - b * (x % perByte + 1);
      const size_t index = (from[x / perByte] >> shift) & indexMask;
      // An index past the colour table shows black.
      if (index < l.paletteCount) std::memcpy(to + x * 3, l.palette + index * l.paletteEntry, 3);
    }
  } else if (b == 24) {
    std::memcpy(to, from, static_cast<size_t>(l.width) * 3);
  } else {
    const Channel red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]);
    for (int x = 0; x < l.width; ++x) {
      const uint32_t pixel = b == 16 ? U16(from + x * 2) : U32(from + x * 4);
      to[x * 3] = blue.Of(pixel);
      to[x * 3 + 1] = green.Of(pixel);
      to[x * 3 + 2] = red.Of(pixel);
    }
  }
}

}  // namespace

bool DecodeBmp(const std::vector<uint8_t>& file, DecodedPicture* out) {
  if (DetectPictureKind(file) != PictureKind::Bmp) return false;
  BmpLayout layout;
  if (!ReadLayout(file, &layout)) return false;
  DecodedPicture picture;
  picture.width = layout.width;
  picture.height = layout.height;
  picture.pixels.assign(picture.stride() * picture.height, 0);
  if (layout.runLength) {
    if (!ReadRunLength(layout, &picture)) return false;
    *out = std::move(picture);
    return true;
  }
  for (int y = 0; y < layout.height; ++y) {
    const int row = layout.topDown ? y : layout.height - 1 - y;
    ReadRow(layout, layout.bits + static_cast<size_t>(row) * layout.stride,
            picture.pixels.data() + y * picture.stride());
  }
  *out = std::move(picture);
  return true;
}

}  // namespace qv
