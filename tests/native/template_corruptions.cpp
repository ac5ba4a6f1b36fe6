// Every prefix of the real window definition, and seeded corruptions of it, must either read or
// be refused, never read outside the data (the sanitizers abort the run if one does).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "template_input.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s main_window.bin [corruptions]\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> original((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  const int corruptions = argc > 2 ? std::atoi(argv[2]) : 10000;
  int passed = 0, failed = 0;

  if (ReadDefinitionLikeTheLoader(original.data(), original.size()))
    ++passed;
  else {
    std::printf("the real definition does not read\n");
    ++failed;
  }
  // A prefix is a definition that ends early: none of them may read.
  int prefixesRead = 0;
  for (size_t n = 0; n < original.size(); ++n) {
    std::vector<uint8_t> prefix(original.begin(), original.begin() + n);  // exact-size buffer
    if (ReadDefinitionLikeTheLoader(prefix.data(), prefix.size())) ++prefixesRead;
  }
  if (prefixesRead == 0)
    ++passed;
  else {
    std::printf("%d prefixes read as whole definitions\n", prefixesRead);
    ++failed;
  }

  std::mt19937 random(20261218);
  int read = 0;
  for (int i = 0; i < corruptions; ++i) {
    std::vector<uint8_t> bytes = original;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) {
      size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0: bytes[at] = static_cast<uint8_t>(random()); break;
        case 1: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
        default: {  // a 32-bit field made extreme
          uint32_t v = (random() % 2) ? 0xFFFFFFFFu : 0x7FFFFFFFu;
          for (int k = 0; k < 4 && at + k < bytes.size(); ++k)
            bytes[at + k] = static_cast<uint8_t>(v >> (8 * k));
        }
      }
    }
    if (ReadDefinitionLikeTheLoader(bytes.data(), bytes.size())) ++read;
  }
  ++passed;  // reaching here means no corruption crashed or read outside its buffer
  std::printf("%d corruptions: %d read, %d refused\n", corruptions, read, corruptions - read);
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
