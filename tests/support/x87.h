// Direct access to the x87 unit's control and status words, for tests of code that must leave
// them as it found them.
#pragma once

#include <cstdint>

namespace qvtest::x87 {

constexpr uint16_t kRoundingMask = 0x0C00;
constexpr uint16_t kRoundingModes[] = {0x0000, 0x0400, 0x0800, 0x0C00};  // nearest, down, up, zero
constexpr uint16_t kExceptionFlags = 0x003F;
constexpr uint16_t kResetControlWord = 0x037F;  // after fninit: 64-bit precision, all masked

inline uint16_t ControlWord() {
  uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}
inline void SetControlWord(uint16_t cw) {
  __asm__ volatile("fldcw %0" ::"m"(cw));
}
inline uint16_t StatusWord() {
  uint16_t sw;
  __asm__ volatile("fnstsw %0" : "=m"(sw));
  return sw;
}
inline void ClearFlags() {
  __asm__ volatile("fnclex");
}

// Sets a control word for the life of the scope.
class ScopedControlWord {
 public:
  explicit ScopedControlWord(uint16_t cw) : saved_(ControlWord()) { SetControlWord(cw); }
  ~ScopedControlWord() { SetControlWord(saved_); }

 private:
  uint16_t saved_;
};

}  // namespace qvtest::x87
