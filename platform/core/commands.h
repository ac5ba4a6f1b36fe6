// The platform's commands, called through CallCommand.
#pragma once

#include <cstdint>
#include <functional>

#include "quorvel/platform.h"

namespace qv {

// One command: fills `result` (zeroed by the caller) from its arguments.
using CommandFn = void (*)(TypedValue* result, int32_t argumentCount, const TypedValue* arguments);

CommandFn FindCommand(Command command);

// The clock that CmdCurrentDateTime reads: seconds from 1 January 1970, UTC. The whole count is
// kept, so the date is right before 1970 and after 19 January 2038 too (from 1601 on, the
// system's local-time rules apply; outside 1601..30827 the date is given in UTC).
// Tests put a clock of their own in its place; an empty function puts the system's back.
void SetClockForTest(std::function<int64_t()> clock);

// The local date-time value of a clock reading, as CmdCurrentDateTime gives it.
double LocalDateTimeFromUnixSeconds(int64_t seconds);

}  // namespace qv
