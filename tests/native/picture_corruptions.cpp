// Every prefix of each test picture, header fields of the BMPs made extreme, and seeded
// corruptions of every picture must decode to a whole picture or be refused, never read outside
// the file (the sanitizers abort the run if one does). A PNG or BMP cut anywhere is no picture.
//
// usage: picture_corruptions <corruptions per file> <picture>... [--no-picture <file>...]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "picture_input.h"

namespace {

int g_failed = 0;

void Fail(const std::string& file, const char* what) {
  std::printf("%s: %s\n", file.c_str(), what);
  ++g_failed;
}

std::vector<uint8_t> Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

bool Decodes(const std::vector<uint8_t>& bytes) {
  return DecodeLikeTheWindow(bytes.data(), bytes.size());
}

void Put32(std::vector<uint8_t>* bytes, size_t at, uint32_t v) {
  for (int k = 0; k < 4 && at + k < bytes->size(); ++k)
    (*bytes)[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

// Fields of a BMP with an info header that, made impossible, must each refuse the file.
void CheckBmpFields(const std::string& name, const std::vector<uint8_t>& original) {
  struct Field {
    size_t at;
    const char* name;
  };
  const uint32_t size = static_cast<uint32_t>(original.size());
  const bool runLength = original[30] == 1 || original[30] == 2;
  const uint32_t impossible[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, size, size + 1};
  for (const Field& f : {Field{10, "pixel offset"}, Field{14, "header size"}, Field{18, "width"},
                         Field{22, "height"}, Field{30, "compression"}}) {
    for (uint32_t v : impossible) {
      if (f.at == 22 && v == 0xFFFFFFFFu) continue;  // a height of -1 is one row, top-down
      // Run-length data does not tie the size to the file's length.
      if ((f.at == 18 || f.at == 22) && runLength && v >= size) continue;
      std::vector<uint8_t> bytes = original;
      Put32(&bytes, f.at, v);
      if (Decodes(bytes)) Fail(name, (std::string("decodes with an impossible ") + f.name).c_str());
    }
  }
  for (uint32_t v : {0u, 2u, 3u, 5u, 7u, 64u, 0xFFFFu}) {  // bits a pixel
    std::vector<uint8_t> bytes = original;
    bytes[28] = static_cast<uint8_t>(v);
    bytes[29] = static_cast<uint8_t>(v >> 8);
    if (Decodes(bytes)) Fail(name, "decodes with an impossible pixel size");
  }
  // Colour-table sizes past what the file holds decode within the file or are refused.
  for (uint32_t v : impossible) {
    std::vector<uint8_t> bytes = original;
    Put32(&bytes, 46, v);
    Decodes(bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s corruptions picture... [--no-picture file...]\n", argv[0]);
    return 2;
  }
  const int corruptions = std::atoi(argv[1]);
  bool pictures = true;
  int files = 0, read = 0, refused = 0;
  std::mt19937 random(20261219);
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-picture") == 0) {
      pictures = false;
      continue;
    }
    const std::string name = argv[i];
    const std::vector<uint8_t> original = Read(argv[i]);
    if (original.empty()) {
      Fail(name, "cannot be read");
      continue;
    }
    ++files;
    if (Decodes(original) != pictures)
      Fail(name, pictures ? "does not decode" : "decodes, but is no picture");
    if (!pictures) continue;

    const qv::PictureKind kind = qv::DetectPictureKind(original);
    const bool cutIsNothing = kind == qv::PictureKind::Png || kind == qv::PictureKind::Bmp;
    int prefixesRead = 0;
    for (size_t n = 0; n < original.size(); ++n)
      if (Decodes(std::vector<uint8_t>(original.begin(), original.begin() + n))) ++prefixesRead;
    if (cutIsNothing && prefixesRead != 0) Fail(name, "a prefix decodes as a whole picture");
    if (kind == qv::PictureKind::Bmp && original.size() >= 54 && original[14] >= 40)
      CheckBmpFields(name, original);

    for (int c = 0; c < corruptions; ++c) {
      std::vector<uint8_t> bytes = original;
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int k = 0; k < changes; ++k) {
        const size_t at = random() % bytes.size();
        switch (random() % 4) {
          case 0: bytes[at] = static_cast<uint8_t>(random()); break;
          case 1: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
          case 2: Put32(&bytes, at, (random() % 2) ? 0xFFFFFFFFu : 0x7FFFFFFFu); break;
          default: bytes.resize(at + 1);  // cut short as well
        }
      }
      (Decodes(bytes) ? read : refused)++;
    }
  }
  std::printf("%d files, %d corruptions each: %d decoded, %d refused; %d failed\n", files,
              corruptions, read, refused, g_failed);
  return g_failed == 0 && files > 0 ? 0 : 1;
}
