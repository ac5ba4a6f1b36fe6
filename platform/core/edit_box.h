// The `EditBox` unit kind: a system EDIT control with the platform's additions.
#pragma once

#include <memory>

#include "unit.h"

namespace qv {
std::unique_ptr<Unit> MakeEditBox(const UnitRecord& record, WindowUnit* window);
}
