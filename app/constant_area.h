// The program's constants, packed as the platform expects them: the platform never releases
// anything that lies inside this area.
#pragma once

#include <cstdint>

struct __attribute__((packed)) ConstantAreaLayout {
  char emptyText[1];
  char realAgePrefix[8];
  double nominalAgeIncrement;
  char nominalAgePrefix[8];
  char clockPrefix[11];
};
static_assert(sizeof(ConstantAreaLayout) == 36, "the constants are packed with no gaps");

extern const ConstantAreaLayout ConstantArea;

inline const char* const EmptyText = ConstantArea.emptyText;
inline const char* const RealAgePrefix = ConstantArea.realAgePrefix;
inline const char* const NominalAgePrefix = ConstantArea.nominalAgePrefix;
inline const char* const ClockPrefix = ConstantArea.clockPrefix;
inline const double& NominalAgeIncrement = ConstantArea.nominalAgeIncrement;
