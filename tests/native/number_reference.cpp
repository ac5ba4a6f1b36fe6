// The platform's reading of numbers against an independent reference on a million seeded random
// texts of up to eight bytes, full-width forms included: the doubles must be identical.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "number_input.h"
#include "number_text.h"

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  // Bytes that make numbers, and the full-width and other double-byte characters around them.
  static const char* const pieces[] = {
      "0",        "1",        "2",        "5",        "9",        "-",        "+",
      ".",        "e",        "E",        "d",        "D",        " ",        "\t",
      "x",        "a",        "\xA3\xB0", "\xA3\xB1", "\xA3\xB9", "\xA3\xAB", "\xA3\xAD",
      "\xA3\xAE", "\xA3\xC5", "\xA3\xE4", "\xA1\xA1", "\xA1\xAB", "\xA1\xEE", "\xD6\xD0",
      "\xA3",     "\x81",     "\xFE\xFE", "\xA3\x40"};
  std::mt19937_64 random(1218);
  long passed = 0, failed = 0;
  for (long i = 0; i < count; ++i) {
    std::string text;
    const size_t length = 1 + random() % 8;
    while (text.size() < length) {
      if (random() % 8 == 0)
        text += static_cast<char>(1 + random() % 255);  // any byte but NUL
      else
        text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    }
    if (text.size() > 8) text.resize(8);
    const double expected = ReferenceNumber(text), got = qv::TextToNumber(text.c_str());
    if (std::memcmp(&expected, &got, sizeof got) == 0) {
      ++passed;
    } else if (++failed <= 10) {
      std::printf("differs for");
      for (unsigned char c : text) std::printf(" %02X", c);
      std::printf(": %.17g, reference %.17g\n", got, expected);
    }
  }
  std::printf("%ld passed, %ld failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
