// The program's start-up and exit routines.
#pragma once

void StartupRoutine();
void ExitRoutine();

// The x87 unit as a freshly started program expects it: 64-bit significands, rounding to nearest,
// every exception masked and no flag set; and string instructions running upwards.
inline void ResetFloatingPointUnit() {
  __asm__ volatile("fninit\n\tcld" ::: "memory");
}
