// The font of a unit, made from the 60-byte LOGFONT record of its settings.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "gdi.h"

namespace qv {

constexpr size_t kLogFontRecordSize = 60;  // LOGFONTA

// The record copied with charset, precisions, quality and pitch made alike for every unit.
// False when the record is not 60 bytes long.
bool UnitLogFont(const std::vector<uint8_t>& record, LOGFONTA* out);

// CreateUnitFont: a font the caller owns, or an empty owner when the record is not 60 bytes or
// the font cannot be made; FontOrDefault() then gives the stock DEFAULT_GUI_FONT.
OwnedFont CreateUnitFont(const std::vector<uint8_t>& record);
inline HFONT FontOrDefault(const OwnedFont& font) {
  return font ? font.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace qv
