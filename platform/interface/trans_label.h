// The `TransLabel` unit kind: a label with no background that draws only its text.
#pragma once

#include <memory>

#include "unit.h"

namespace qv {
std::unique_ptr<Unit> MakeTransLabel(const UnitRecord& record, WindowUnit* window);
void RegisterTransLabelClass();
}
