// The `Button` unit kind: a system push button that can show a picture in place of its caption.
#pragma once

#include <memory>

#include "unit.h"

namespace qv {
std::unique_ptr<Unit> MakeButton(const UnitRecord& record, WindowUnit* window);
}
