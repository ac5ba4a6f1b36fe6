#include "logic/text_routines.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#if !defined(__i386__)
#include <cfenv>
#endif

namespace {
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr int64_t kOutOfRange = INT64_MIN;
}  // namespace

int64_t TruncateToInt64(double value) {
  // Quiet comparisons: a NaN fails them without raising the invalid-operation flag.
  if (!(std::isgreaterequal(value, -kTwoTo63) && std::isless(value, kTwoTo63))) return kOutOfRange;
  int64_t result;
#if defined(__i386__)
  // The whole environment is saved first so that the conversion's inexact flag, too, is gone
  // afterwards; the conversion itself runs under the caller's precision and masks, with only
  // the rounding control set to toward zero.
  struct {
    uint16_t controlWord, unused1, statusWord, unused2;
    uint32_t rest[5];
  } environment;
  uint16_t truncatingControlWord;
  __asm__ volatile(
      "fnstenv %[env]\n\t"
      "movw %[env], %%ax\n\t"
      "orw $0x0C00, %%ax\n\t"
      "movw %%ax, %[cw]\n\t"
      "fldcw %[cw]\n\t"
      "fldl %[value]\n\t"
      "fistpll %[result]\n\t"
      "fldenv %[env]"
      : [env] "+m"(environment), [cw] "=m"(truncatingControlWord), [result] "=m"(result)
      : [value] "m"(value)
      : "ax", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory");
#else
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  result = static_cast<int64_t>(value);  // a C++ conversion truncates whatever the rounding mode
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
#endif
  return result;
}

uint32_t NullSafeTextLength(ConstText text) {
  return text ? static_cast<uint32_t>(std::strlen(text)) : 0;
}

Text ConcatTexts(int32_t count, ...) {
  if (count < 1) {
    Text empty = static_cast<Text>(AllocateMemory(1));
    empty[0] = '\0';
    return empty;
  }
  // The lengths are noted on the stack, next to the pieces that the caller pushed there.
  uint32_t* lengths = static_cast<uint32_t*>(__builtin_alloca(sizeof(uint32_t) * count));
  va_list pieces;
  va_start(pieces, count);
  uint32_t total = 1;
  for (int32_t i = 0; i < count; ++i) {
    lengths[i] = NullSafeTextLength(va_arg(pieces, ConstText));
    total += lengths[i];
  }
  va_end(pieces);

  Text joined = static_cast<Text>(AllocateMemory(total));
  va_start(pieces, count);
  uint32_t at = 0;
  for (int32_t i = 0; i < count; ++i) {
    ConstText piece = va_arg(pieces, ConstText);
    if (lengths[i] != 0) std::memcpy(joined + at, piece, lengths[i]);
    at += lengths[i];
  }
  va_end(pieces);
  joined[total - 1] = '\0';
  return joined;
}
