// Handlers that the unit-kinds test window binds: each notes its event in order.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "quorvel/platform.h"

EventResult PlainClicked(const EventArgs& args);
EventResult PlainGotFocus(const EventArgs& args);
EventResult PlainLostFocus(const EventArgs& args);
EventResult DefaultClicked(const EventArgs& args);
EventResult EditLostFocus(const EventArgs& args);

namespace kindtest {
// The events in the order they were raised, e.g. "plain:clicked".
std::vector<std::string>& EventLog();
// The window that held the keyboard focus when PlainButton last raised EventClicked.
HWND& FocusAtPlainClick();
}  // namespace kindtest
