// An independent reading of a box text, for checking the platform's: the narrowing table written
// out again, the number's span found by a regular expression, and the C library's correctly
// rounded strtod.
#pragma once

#include <cstdlib>
#include <regex>
#include <string>

inline std::string ReferenceNarrow(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      continue;
    }
    if (i + 1 >= text.size()) break;  // a lead byte with nothing after it
    const unsigned char trail = static_cast<unsigned char>(text[++i]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE)
      out += static_cast<char>(trail - 0x80);
    else if (lead == 0xA1 && trail == 0xA1)
      out += ' ';
    else if (lead == 0xA1 && trail == 0xAB)
      out += '~';
    else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF))
      out += '*';
    else {
      out += static_cast<char>(lead);
      out += static_cast<char>(trail);
    }
  }
  return out;
}

inline double ReferenceNumber(const std::string& text) {
  static const std::regex number(
      R"(^[\t\n\v\f\r ]*([+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eEdD][+-]?[0-9]+)?))");
  const std::string narrowed = ReferenceNarrow(text);
  std::smatch m;
  if (!std::regex_search(narrowed, m, number)) return 0.0;
  std::string span = m[1].str();
  for (char& c : span)
    if (c == 'd' || c == 'D') c = 'e';
  return std::strtod(span.c_str(), nullptr);
}
