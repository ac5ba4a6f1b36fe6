// Small routines for texts and numbers shared by the handlers.
#pragma once

#include <cstdint>

#include "quorvel/platform.h"

// The value with its fraction dropped, whatever rounding the caller has set; -2^63 for every
// value outside [-2^63, 2^63), infinities and NaN included. The caller's floating-point
// settings and exception flags are as they were afterwards.
int64_t TruncateToInt64(double value);

// Bytes before the first NUL; 0 for no text.
uint32_t NullSafeTextLength(ConstText text);

// A new text of `count` pieces (each a ConstText or no text) joined left to right, in one block of
// exactly their lengths plus one. Never no text: with nothing to join it is a one-byte empty
// text (also for a count below 1). The caller releases it with FreeMemory.
Text ConcatTexts(int32_t count, ...);
