// The texts of units read and written through the platform's own property service, as the
// program's handlers read and write them.
#pragma once

#include <string>

#include "quorvel/platform.h"
#include "ui/window_ids.h"

namespace qvtest {

// A copy of the unit's text, the platform's copy released; empty for no text.
inline std::string ReadText(UnitId unit, WindowId window = MainWindow) {
  Text t =
      PayloadToText(static_cast<uint32_t>(GetUnitProperty(window, unit, TextProperty, WholeValue)));
  std::string s = t ? t : "";
  FreeMemory(t);
  return s;
}

// Null writes no text at all.
inline void WriteText(UnitId unit, const char* text, WindowId window = MainWindow) {
  SetUnitProperty(window, unit, TextProperty, WholeValue, TextToPayload(text), 0);
}
inline void WriteText(UnitId unit, const std::string& text, WindowId window = MainWindow) {
  WriteText(unit, text.c_str(), window);
}

}  // namespace qvtest
