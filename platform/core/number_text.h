// Reading numbers out of code-page-936 texts, and the floating-point settings that text/number
// conversions run under. Free of Win32, so that it also builds natively.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// The text with the full-width forms of ASCII characters (and a few look-alikes) replaced by
// their ASCII bytes; every other double-byte character is kept whole. A lead byte with nothing
// after it is dropped.
std::string NarrowFullWidth(const char* text);

// The decimal number at the start of an already narrowed text: optional white space, an optional
// sign, a mantissa and an optional e/E/d/D exponent; whatever follows is ignored. The double
// nearest to the number read, or 0 when no mantissa digit stands.
double ParseLeadingNumber(const char* narrowed);

// NarrowFullWidth, then ParseLeadingNumber; null counts as the empty text.
double TextToNumber(const char* text);

// Conversions between text and double run with 53-bit precision and rounding to nearest,
// whatever the caller has set (the x87 unit computes with 64-bit significands after a reset,
// which would round twice); the caller's settings come back when the scope ends.
class ScopedDoubleArithmetic {
 public:
  ScopedDoubleArithmetic();
  ~ScopedDoubleArithmetic();
  ScopedDoubleArithmetic(const ScopedDoubleArithmetic&) = delete;
  ScopedDoubleArithmetic& operator=(const ScopedDoubleArithmetic&) = delete;

 private:
  uint16_t savedControlWord_ = 0;
  int savedRounding_ = 0;
};

}  // namespace qv
