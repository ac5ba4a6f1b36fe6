// The ids by which the program names its window and units.
#pragma once

#include "quorvel/platform.h"

constexpr WindowId MainWindow = 0x52010001;
constexpr UnitId BirthYearEdit = 0x16010002;
constexpr UnitId CalculateButton = 0x16010003;
constexpr UnitId ClockLabel = 0x16010017;
constexpr UnitId RealAgeLabel = 0x16010018;
constexpr UnitId NominalAgeLabel = 0x16010019;
