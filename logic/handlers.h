// The program's event handlers, bound to units in the window definition.
#pragma once

#include <cstdint>

void OnBirthYearKeyUp(int32_t keyCode, int32_t keyState);
void OnBirthYearKeyDown(int32_t keyCode, int32_t keyState);
void OnBirthYearDoubleClick(int32_t x, int32_t y, int32_t keyState);
void ComputeAges();
void OnMainWindowCreated();
