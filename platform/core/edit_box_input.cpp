/*
 * Decides which characters whole-number input admits, how its text is rewritten, which key code
 * stands for a key, and how much typed or pasted text fits a byte limit. The functions keep no
 * state, so call order does not matter. Rewriting parses into 64 bits first, then clamps to 32.
 */
#include "edit_box_input.h"

#include <cstdio>
#include <limits>

namespace qv {

bool IntegerInputAdmits(uint32_t c) {
  return c < 0x20 || c == '-' || (c >= '0' && c <= '9');
}

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// strtoll without its locale and errno: digits beyond the 64-bit range saturate.
int64_t LeadingWholeNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t magnitude = 0;
  // 2^63, the magnitude of the smallest int64_t, is one more than the largest, hence the unsigned
  // type.
  const uint64_t ceiling = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // The test comes before the multiplication, so nothing overflows; once at the ceiling, the
    // value stays there whatever digits follow.
    magnitude = magnitude > (ceiling - digit) / 10 ? ceiling : magnitude * 10 + digit;
  }
  if (negative) {
    return magnitude >= ceiling ? std::numeric_limits<int64_t>::min()
                                : -static_cast<int64_t>(magnitude);
  }
  return magnitude >= ceiling ? std::numeric_limits<int64_t>::max()
                              : static_cast<int64_t>(magnitude);
}
}  // namespace

std::string NormalizedIntegerText(const std::string& text) {
  int64_t value = LeadingWholeNumber(text);
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) value = std::numeric_limits<int32_t>::min();
  if (value == 0) return std::string();
  char formatted[16];
  std::snprintf(formatted, sizeof formatted, "%d", static_cast<int>(value));
  return formatted;
}

int32_t MapKeyCode(uint32_t virtualKey) {
  const int32_t code = static_cast<int32_t>(virtualKey & 0xFF);
  if (code >= 0x60 && code <= 0x69) return code - 0x30;  // VK_NUMPAD0..9 -> '0'..'9'
  switch (code) {
    case 0x6D: return 0xBD;  // VK_SUBTRACT -> VK_OEM_MINUS
    case 0x6E: return 0xBE;  // VK_DECIMAL -> VK_OEM_PERIOD
    case 0x6F: return 0xBF;  // VK_DIVIDE -> VK_OEM_2
    default: return code;
  }
}

bool TypedCharacterFits(size_t textBytes, size_t selectionBytes, size_t characterBytes,
                        size_t maxBytes) {
  if (maxBytes == 0) return true;
  // The selection must lie within the text, as the subtraction is unsigned. With 8 bytes, 2
  // selected and a limit of 8, a 2-byte character fits.
  return textBytes - selectionBytes + characterBytes <= maxBytes;
}

size_t PastedCharactersThatFit(const std::vector<size_t>& characterBytes, size_t textBytes,
                               size_t selectionBytes, size_t maxBytes) {
  if (maxBytes == 0) return characterBytes.size();
  const size_t kept = textBytes - selectionBytes;
  if (kept >= maxBytes) return 0;
  size_t room = maxBytes - kept, count = 0;
  for (size_t bytes : characterBytes) {
    // Stops at the first character too wide, even if a later one would fit: room 4 with sizes 2,
    // 1, 2, 1 gives 2.
    if (bytes > room) break;
    room -= bytes;
    ++count;
  }
  return count;
}

}  // namespace qv
