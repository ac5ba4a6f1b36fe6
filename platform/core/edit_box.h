// The `EditBox` unit kind: a system EDIT control with colours of its own, one text line centred
// in the box's height, an input filter and rewrite for whole numbers, and the unit events.
#pragma once

#include <memory>

#include "unit.h"

namespace qv {
std::unique_ptr<Unit> MakeEditBox(const UnitRecord& record, WindowUnit* window);
}
