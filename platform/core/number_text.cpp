#include "number_text.h"

#include <cfenv>
#include <cstdlib>
#include <string>

namespace qv {
namespace {

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool IsSpace(unsigned char c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D);
}
bool IsExponentLetter(unsigned char c) {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// The one ASCII byte that stands for a double-byte character, or 0 when it stays as it is.
char NarrowedByte(unsigned char lead, unsigned char trail) {
  if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
  if (lead == 0xA1) {
    switch (trail) {
      case 0xA1: return ' ';
      case 0xAB: return '~';
      case 0xEE:
      case 0xEF: return '*';
      default: break;
    }
  }
  return 0;
}

// Beyond this a decimal exponent only decides between zero and infinity, so larger ones are held
// at it rather than overflowing.
constexpr int64_t kExponentCeiling = 100000000;

double ConvertDecimal(const std::string& decimal) {
  ScopedDoubleArithmetic arithmetic;
#ifdef __MINGW32__
  // The library's own correctly rounded conversion, not the system's.
  return __mingw_strtod(decimal.c_str(), nullptr);
#else
  return std::strtod(decimal.c_str(), nullptr);
#endif
}

}  // namespace

std::string NarrowFullWidth(const char* text) {
  std::string out;
  if (!text) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p < 0x80) {
      out += static_cast<char>(*p);
      continue;
    }
    if (p[1] == 0) break;  // a lead byte cut off by the end of the text
    char narrowed = NarrowedByte(p[0], p[1]);
    if (narrowed) {
      out += narrowed;
    } else {
      out += static_cast<char>(p[0]);
      out += static_cast<char>(p[1]);
    }
    ++p;
  }
  return out;
}

double ParseLeadingNumber(const char* narrowed) {
  if (!narrowed) return 0.0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(narrowed);
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }

  // The mantissa as significant digits without a decimal point, and the power of ten that the
  // point stood for: the text handed to the conversion then holds nothing a locale could change.
  std::string digits;
  int64_t exponent = 0;
  bool sawDigit = false;
  for (; IsDigit(*p); ++p) {
    sawDigit = true;
    if (!digits.empty() || *p != '0') digits += static_cast<char>(*p);
  }
  if (*p == '.' && (sawDigit || IsDigit(p[1]))) {
    for (++p; IsDigit(*p); ++p) {
      sawDigit = true;
      --exponent;
      if (!digits.empty() || *p != '0') digits += static_cast<char>(*p);
    }
  }
  if (!sawDigit) return 0.0;

  if (IsExponentLetter(*p)) {
    const unsigned char* q = p + 1;
    bool exponentNegative = false;
    if (*q == '+' || *q == '-') {
      exponentNegative = *q == '-';
      ++q;
    }
    if (IsDigit(*q)) {
      int64_t written = 0;
      for (; IsDigit(*q); ++q)
        if (written < kExponentCeiling) written = written * 10 + (*q - '0');
      exponent += exponentNegative ? -written : written;
    }
  }

  if (digits.empty()) return negative ? -0.0 : 0.0;
  std::string decimal = negative ? "-" : "";
  decimal += digits;
  decimal += 'e';
  decimal += std::to_string(exponent);
  return ConvertDecimal(decimal);
}

double TextToNumber(const char* text) {
  return ParseLeadingNumber(NarrowFullWidth(text).c_str());
}

ScopedDoubleArithmetic::ScopedDoubleArithmetic() {
#if defined(__i386__)
  uint16_t controlWord;
  __asm__ volatile("fnstcw %0" : "=m"(controlWord));
  savedControlWord_ = controlWord;
  // Precision control 10 (53 bits), rounding control 00 (to nearest); masks as they are.
  controlWord = static_cast<uint16_t>((controlWord & ~0x0F00) | 0x0200);
  __asm__ volatile("fldcw %0" ::"m"(controlWord));
#else
  savedRounding_ = std::fegetround();
  std::fesetround(FE_TONEAREST);
#endif
}

ScopedDoubleArithmetic::~ScopedDoubleArithmetic() {
#if defined(__i386__)
  uint16_t controlWord = savedControlWord_;
  __asm__ volatile("fldcw %0" ::"m"(controlWord));
#else
  std::fesetround(savedRounding_);
#endif
}

}  // namespace qv
