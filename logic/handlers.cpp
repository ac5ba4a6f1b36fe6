#include "logic/handlers.h"

#include "app/constant_area.h"
#include "quorvel/platform.h"
#include "ui/window_ids.h"

void OnBirthYearKeyUp(int32_t, int32_t) {}
void OnBirthYearKeyDown(int32_t, int32_t) {}
void OnBirthYearDoubleClick(int32_t, int32_t, int32_t) {}
void ComputeAges() {}
void OnMainWindowCreated() {}
