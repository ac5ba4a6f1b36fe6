#include "picture_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

extern "C" {
#include <jpeglib.h>
}
#include <png.h>

namespace qv {
namespace {

long g_decoded = 0;

// Allocations inside a decoder's setjmp region must not throw past the decoder's clean-up.
template <typename T>
bool TryAssign(std::vector<T>* items, size_t size) {
  try {
    items->assign(size, T{});
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool StartsWith(const std::vector<uint8_t>& f, std::initializer_list<uint8_t> bytes) {
  if (f.size() < bytes.size()) return false;
  size_t i = 0;
  for (uint8_t b : bytes)
    if (f[i++] != b) return false;
  return true;
}

// libjpeg's error exit would end the process; here it jumps back to the loader instead.
struct JumpingErrorManager {
  jpeg_error_mgr standard;
  jmp_buf back;
};

void JumpBack(j_common_ptr info) {
  longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->back, 1);
}
void Silent(j_common_ptr, int) {}

// A data source that hands the file to libjpeg in blocks of 4096 bytes, as from a stream.
constexpr size_t kBlockSize = 4096;
struct BlockSource {
  jpeg_source_mgr manager;
  const uint8_t* data;
  size_t size;
  size_t position;
  JOCTET block[kBlockSize];
};

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
  BlockSource* src = reinterpret_cast<BlockSource*>(info->src);
  size_t n = src->size - src->position;
  if (n > kBlockSize) n = kBlockSize;
  if (n == 0) {
    // A cut-off stream: end it with a marker, as libjpeg's own sources do.
    src->block[0] = 0xFF;
    src->block[1] = JPEG_EOI;
    n = 2;
  } else {
    std::memcpy(src->block, src->data + src->position, n);
    src->position += n;
  }
  src->manager.next_input_byte = src->block;
  src->manager.bytes_in_buffer = n;
  return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
  BlockSource* src = reinterpret_cast<BlockSource*>(info->src);
  if (count <= 0) return;
  while (count > static_cast<long>(src->manager.bytes_in_buffer)) {
    count -= static_cast<long>(src->manager.bytes_in_buffer);
    FillInputBuffer(info);
  }
  src->manager.next_input_byte += count;
  src->manager.bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

// libpng reports errors by a jump back to the setjmp in DecodePng; nothing is printed.
void PngErrorJumpsBack(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void PngWarningIgnored(png_structp, png_const_charp) {}

// Everything that DecodePng touches after its setjmp lives here, on the heap, so that a jump
// skips no destructor.
struct PngState {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t position = 0;
  std::vector<uint8_t> rows;  // B, G, R (and A), unpadded
  std::vector<png_bytep> rowStarts;
  DecodedPicture picture;
};

void ReadPngBytes(png_structp png, png_bytep to, size_t count) {
  PngState* state = static_cast<PngState*>(png_get_io_ptr(png));
  if (count > state->size - state->position) png_error(png, "cut short");
  std::memcpy(to, state->data + state->position, count);
  state->position += count;
}

// From libpng's rows (3 or 4 bytes a pixel) into the padded 24-bit rows and the alpha bytes,
// both already allocated; an alpha that is opaque everywhere is dropped.
void TakePngRows(PngState* state, int channels) {
  DecodedPicture& p = state->picture;
  bool opaque = true;
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* from = state->rowStarts[y];
    uint8_t* to = p.pixels.data() + y * p.stride();
    for (int x = 0; x < p.width; ++x, from += channels) {
      std::memcpy(to + x * 3, from, 3);
      if (channels == 4) {
        p.alpha[static_cast<size_t>(y) * p.width + x] = from[3];
        opaque = opaque && from[3] == 255;
      }
    }
  }
  if (opaque) p.alpha.clear();
}

}  // namespace

PictureKind DetectPictureKind(const std::vector<uint8_t>& f) {
  if (f.size() < 6) return PictureKind::None;
  if (StartsWith(f, {'B', 'M'})) return PictureKind::Bmp;
  if (StartsWith(f, {0xFF, 0xD8})) return PictureKind::Jpeg;
  if (StartsWith(f, {0x89, 0x50, 0x4E, 0x47})) return PictureKind::Png;
  if ((StartsWith(f, {0, 0, 1, 0}) || StartsWith(f, {0, 0, 2, 0})) && (f[4] | f[5]) != 0)
    return PictureKind::Icon;
  if (StartsWith(f, {'G', 'I', 'F', '8', '7', 'a'}) ||
      StartsWith(f, {'G', 'I', 'F', '8', '9', 'a'}))
    return PictureKind::Gif;
  if (f[0] == 0x0A && f[2] == 1 && ((f[3] == 8 && f[1] <= 5) || (f[3] == 1 && f[1] == 3)))
    return PictureKind::Pcx;
  return PictureKind::None;
}

bool DecodeJpeg(const std::vector<uint8_t>& file, DecodedPicture* out) {
  if (DetectPictureKind(file) != PictureKind::Jpeg) return false;
  jpeg_decompress_struct info;
  JumpingErrorManager errors;
  info.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = JumpBack;
  errors.standard.emit_message = Silent;
  // Kept outside the jump's reach: what the decoder had made so far is dropped on failure.
  BlockSource* source = new BlockSource{};
  DecodedPicture* picture = new DecodedPicture{};
  bool ok = false;
  if (setjmp(errors.back) == 0) {
    jpeg_create_decompress(&info);
    source->manager.init_source = InitSource;
    source->manager.fill_input_buffer = FillInputBuffer;
    source->manager.skip_input_data = SkipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = TermSource;
    source->data = file.data();
    source->size = file.size();
    info.src = &source->manager;
    jpeg_read_header(&info, TRUE);
    if (info.num_components == 1)
      info.out_color_space = JCS_GRAYSCALE;
    else
      info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if ((components == 1 || components == 3) &&
        static_cast<size_t>(info.output_width) * info.output_height <= kMaxPicturePixels) {
      picture->width = static_cast<int>(info.output_width);
      picture->height = static_cast<int>(info.output_height);
      if (!TryAssign(&picture->pixels, picture->stride() * picture->height))
        longjmp(errors.back, 1);
      // From libjpeg's own pool, which jpeg_destroy_decompress frees even after a jump.
      JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                  JPOOL_IMAGE, info.output_width * components, 1);
      while (info.output_scanline < info.output_height) {
        JSAMPROW row = rows[0];
        const size_t y = info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
        uint8_t* to = picture->pixels.data() + y * picture->stride();
        for (int x = 0; x < picture->width; ++x) {
          const JSAMPLE* p = row + static_cast<size_t>(x) * components;
          const uint8_t r = p[0], g = components == 3 ? p[1] : p[0],
                        b = components == 3 ? p[2] : p[0];
          to[x * 3] = b;
          to[x * 3 + 1] = g;
          to[x * 3 + 2] = r;
        }
      }
      jpeg_finish_decompress(&info);
      ok = true;
    }
  }
  jpeg_destroy_decompress(&info);
  delete source;
  if (ok) *out = std::move(*picture);
  delete picture;
  return ok;
}

bool DecodePng(const std::vector<uint8_t>& file, DecodedPicture* out) {
  if (DetectPictureKind(file) != PictureKind::Png) return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorJumpsBack, PngWarningIgnored);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  PngState* state = info ? new (std::nothrow) PngState : nullptr;
  if (!state) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  state->data = file.data();
  state->size = file.size();
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, state, ReadPngBytes);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (static_cast<size_t>(width) * height <= kMaxPicturePixels) {
      // Palette, grey and 16-bit pictures all become 8-bit B, G, R, with alpha from an alpha
      // channel or a tRNS chunk.
      png_set_expand(png);
      png_set_strip_16(png);
      png_set_gray_to_rgb(png);
      png_set_bgr(png);
      png_set_interlace_handling(png);
      png_read_update_info(png, info);
      const int channels = png_get_channels(png, info);
      const size_t rowBytes = png_get_rowbytes(png, info);
      if ((channels == 3 || channels == 4) && rowBytes == static_cast<size_t>(width) * channels) {
        DecodedPicture& p = state->picture;
        p.width = static_cast<int>(width);
        p.height = static_cast<int>(height);
        if (!TryAssign(&state->rows, rowBytes * height) ||
            !TryAssign(&p.pixels, p.stride() * p.height) ||
            (channels == 4 && !TryAssign(&p.alpha, static_cast<size_t>(width) * height)) ||
            !TryAssign(&state->rowStarts, height))
          png_error(png, "out of memory");
        for (png_uint_32 y = 0; y < height; ++y) state->rowStarts[y] = &state->rows[y * rowBytes];
        png_read_image(png, state->rowStarts.data());
        png_read_end(png, nullptr);  // a file cut short before its end is no picture
        TakePngRows(state, channels);
        ok = true;
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (ok) *out = std::move(state->picture);
  delete state;
  return ok;
}

bool DecodePicture(const std::vector<uint8_t>& file, DecodedPicture* out) {
  bool decoded = false;
  try {
    switch (DetectPictureKind(file)) {
      case PictureKind::Jpeg: decoded = DecodeJpeg(file, out); break;
      case PictureKind::Png: decoded = DecodePng(file, out); break;
      case PictureKind::Bmp: decoded = DecodeBmp(file, out); break;
      default: break;  // recognised kinds that are not decoded here count as undecodable
    }
  } catch (const std::bad_alloc&) {
    decoded = false;  // a picture too large for the memory left is no picture
  }
  if (decoded) ++g_decoded;
  return decoded;
}

void ComposeOverColor(DecodedPicture* picture, uint8_t r, uint8_t g, uint8_t b) {
  if (picture->alpha.empty()) return;
  const uint8_t under[3] = {b, g, r};
  for (int y = 0; y < picture->height; ++y) {
    uint8_t* row = picture->pixels.data() + y * picture->stride();
    const uint8_t* alpha = picture->alpha.data() + static_cast<size_t>(y) * picture->width;
    for (int x = 0; x < picture->width; ++x) {
      const unsigned a = alpha[x];
      for (int c = 0; c < 3; ++c) {
        uint8_t& v = row[x * 3 + c];
        v = static_cast<uint8_t>((v * a + under[c] * (255 - a) + 127) / 255);
      }
    }
  }
  picture->alpha.clear();
}

long DecodedPictureCount() {
  return g_decoded;
}

}  // namespace qv
