// What the `EditBox` kind admits and how it rewrites its text. Pure C++, tested as tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// FilterInputChar for whole-number input: control characters pass (Backspace, the clipboard
// keys), so do "-" and the digits; every other character is dropped.
bool IntegerInputAdmits(uint32_t character);

// NormalizeInput's rewrite of a code-page-936 text: the whole number at its start, read as
// strtoll does and clamped to 32 bits, in "%d" form; zero, or no number, gives the empty text.
std::string NormalizedIntegerText(const std::string& text);

// The key code of a key event: the low byte of the virtual key, with the numeric pad's digits
// and "-", ".", "/" given as the main keyboard's keys.
int32_t MapKeyCode(uint32_t virtualKey);

// Whether a typed character of `characterBytes` fits when it replaces a selection of
// `selectionBytes` in a text of `textBytes`. A limit of 0 means no byte limit.
bool TypedCharacterFits(size_t textBytes, size_t selectionBytes, size_t characterBytes,
                        size_t maxBytes);

// How many of the leading characters (given by their byte counts) a paste may insert in place of
// a selection of `selectionBytes`, whole characters only. A limit of 0 means no byte limit.
size_t PastedCharactersThatFit(const std::vector<size_t>& characterBytes, size_t textBytes,
                               size_t selectionBytes, size_t maxBytes);

}  // namespace qv
