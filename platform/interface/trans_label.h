// The `TransLabel` unit kind: a label with no background of its own that draws only its text
// over whatever lies beneath it.
#pragma once

#include <windows.h>

#include <memory>

#include "unit.h"

namespace qv {
std::unique_ptr<Unit> MakeTransLabel(const UnitRecord& record, WindowUnit* window);
void RegisterTransLabelClass();

// Paints anew what lies beneath `window`: the background of its top-level window and every
// visible window there that overlaps it, at once, then the window itself from the message loop.
// A window without a background cannot erase what it drew before; this does it for it.
void RepaintBeneath(HWND window);
}  // namespace qv
