/*
 * Turns a unit's stored font record into a GDI font: UnitLogFont checks and evens out the record,
 * and CreateUnitFont widens it.
 */
#include "unit_font.h"

#include <cstring>

#include "text_codec.h"

namespace qv {

bool UnitLogFont(const std::vector<uint8_t>& record, LOGFONTA* out) {
  static_assert(sizeof(LOGFONTA) == kLogFontRecordSize, "the stored record is a LOGFONTA");
  if (record.size() != kLogFontRecordSize) return false;
  LOGFONTA f;
  std::memcpy(&f, record.data(), sizeof f);
  f.lfCharSet = DEFAULT_CHARSET;
  f.lfOutPrecision = OUT_DEFAULT_PRECIS;
  f.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  f.lfQuality = PROOF_QUALITY;
  f.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // A stored name may fill the whole field, and the conversion below reads up to a zero.
  f.lfFaceName[LF_FACESIZE - 1] = '\0';
  *out = f;
  return true;
}

OwnedFont CreateUnitFont(const std::vector<uint8_t>& record) {
  LOGFONTA a;
  if (!UnitLogFont(record, &a)) return OwnedFont();
  // The face name is code page 936; the wide call keeps it right under any ANSI code page.
  LOGFONTW w;
  // Both structures agree up to the face name, so these 28 bytes can be copied as they are.
  std::memcpy(&w, &a, offsetof(LOGFONTA, lfFaceName));
  std::wstring face = WideFromGbk(a.lfFaceName);
  std::memset(w.lfFaceName, 0, sizeof w.lfFaceName);
  // At most 31 characters are copied, which leaves the last zero standing.
  face.copy(w.lfFaceName, LF_FACESIZE - 1);
  return OwnedFont(CreateFontIndirectW(&w));
}

}  // namespace qv
