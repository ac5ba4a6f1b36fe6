// The ids by which the program names its window and units. The build holds them against
// ui/main_window.qvw and stops at an id that differs from the definition's.
#pragma once

#include "quorvel/platform.h"

constexpr WindowId MainWindow = 0x52010001;
constexpr UnitId BirthYearEdit = 0x16010002;
constexpr UnitId CalculateButton = 0x16010003;
constexpr UnitId ClockLabel = 0x16010017;
constexpr UnitId RealAgeLabel = 0x16010018;
constexpr UnitId NominalAgeLabel = 0x16010019;
