// The platform's commands, called through CallCommand.
#pragma once

#include "quorvel/platform.h"

namespace qv {

// One command: fills `result` (zeroed by the caller) from its arguments.
using CommandFn = void (*)(TypedValue* result, int32_t argumentCount, const TypedValue* arguments);

CommandFn FindCommand(Command command);

}  // namespace qv
