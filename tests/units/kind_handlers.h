// Handlers that the unit-kinds test window binds: each notes its event and its unit in the one
// event record (tests/support/event_recorder.h).
#pragma once

#include "quorvel/platform.h"

EventResult PlainClicked(const EventArgs& args);
EventResult PlainGotFocus(const EventArgs& args);
EventResult PlainLostFocus(const EventArgs& args);
EventResult DefaultClicked(const EventArgs& args);
EventResult EditLostFocus(const EventArgs& args);
