#include "picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

namespace qv {
namespace {

long g_decoded = 0;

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
    if (components == 1 || components == 3) {
      picture->width = static_cast<int>(info.output_width);
      picture->height = static_cast<int>(info.output_height);
      picture->pixels.assign(picture->stride() * picture->height, 0);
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
  if (ok) {
    *out = std::move(*picture);
    ++g_decoded;
  }
  delete picture;
  return ok;
}

bool DecodePicture(const std::vector<uint8_t>& file, DecodedPicture* out) {
  switch (DetectPictureKind(file)) {
    case PictureKind::Jpeg: return DecodeJpeg(file, out);
    default: return false;  // recognised kinds that are not decoded here count as undecodable
  }
}

HICON CreateIconFromIcoFile(const std::vector<uint8_t>& file) {
  // ICONDIR (6 bytes) then ICONDIRENTRY records of 16 bytes; only type 1 is an icon.
  if (file.size() < 6 + 16 || !StartsWith(file, {0, 0, 1, 0})) return nullptr;
  const uint16_t count = static_cast<uint16_t>(file[4] | (file[5] << 8));
  if (count == 0) return nullptr;
  const uint8_t* entry = file.data() + 6;
  auto u32 = [](const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  };
  const int width = entry[0] ? entry[0] : 256, height = entry[1] ? entry[1] : 256;
  const uint32_t size = u32(entry + 8), offset = u32(entry + 12);
  if (offset > file.size() || size > file.size() - offset || size < 40) return nullptr;
  // The image is an icon resource as it stands (a DIB or a PNG); it is not altered in place.
  std::vector<uint8_t> image(file.begin() + offset, file.begin() + offset + size);
  return CreateIconFromResourceEx(image.data(), size, TRUE, 0x00030000, width, height,
                                  LR_DEFAULTCOLOR);
}

OwnedBitmap CreateScreenBitmap(const DecodedPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return OwnedBitmap();
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = picture.width;
  bi.bmiHeader.biHeight = -picture.height;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap =
      CreateDIBitmap(screen, &bi.bmiHeader, CBM_INIT, picture.pixels.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return OwnedBitmap(bitmap);
}

long DecodedPictureCount() {
  return g_decoded;
}

}  // namespace qv
