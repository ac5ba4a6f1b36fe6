#include "edit_box_settings.h"

#include "byte_reader.h"

namespace qv {
namespace {
// Win32 style bits, spelled out so that this file stays free of <windows.h>.
constexpr uint32_t kWsChild = 0x40000000, kWsClipSiblings = 0x04000000, kWsTabStop = 0x00010000,
                   kWsDisabled = 0x08000000, kWsBorder = 0x00800000, kWsHScroll = 0x00100000,
                   kWsVScroll = 0x00200000;
constexpr uint32_t kEsCenter = 0x0001, kEsRight = 0x0002, kEsMultiLine = 0x0004,
                   kEsUpperCase = 0x0008, kEsLowerCase = 0x0010, kEsPassword = 0x0020,
                   kEsAutoVScroll = 0x0040, kEsAutoHScroll = 0x0080, kEsNoHideSel = 0x0100,
                   kEsReadOnly = 0x0800, kEsWantReturn = 0x1000;
constexpr uint32_t kWsExDlgModalFrame = 0x00000001, kWsExClientEdge = 0x00000200,
                   kWsExStaticEdge = 0x00020000;
}  // namespace

bool ReadEditBoxSettings(const UnitRecord& record, EditBoxSettings* out) {
  EditBoxSettings s;
  if (!record.hasSettings) {
    *out = s;
    return true;
  }
  ByteReader in(record.settings.data(), record.settings.size());
  int32_t version = 0;
  if (!in.ReadVersion(kNewestEditBoxSettingsVersion, &version)) return false;
  uint32_t textColor = 0, backgroundColor = 0;
  bool ok = in.ReadI32(&s.editBorder) && in.ReadU32(&textColor) && in.ReadU32(&backgroundColor) &&
            in.ReadI32(&s.hideSelection) && in.ReadI32(&s.maxLength) && in.ReadI32(&s.multiLine) &&
            in.ReadI32(&s.scrollBars) && in.ReadI32(&s.horizontalAlign) &&
            in.ReadI32(&s.inputMode) && in.ReadI32(&s.passwordChar) && in.ReadI32(&s.letterCase) &&
            in.ReadI32(&s.spinner) && in.ReadI32(&s.spinnerMin) && in.ReadI32(&s.spinnerMax) &&
            in.ReadI32(&s.selectionStart) && in.ReadI32(&s.selectionLength) &&
            in.ReadBlock(&s.font) && in.ReadText(&s.content);
  if (ok && version >= 2) ok = in.ReadText(&s.dataSourceName) && in.ReadText(&s.dataColumnName);
  if (!ok) return false;
  s.textColor = textColor;
  s.backgroundColor = backgroundColor;
  *out = std::move(s);
  return true;
}

EditBoxStyle ComputeEditBoxStyle(const EditBoxSettings& s, bool tabStop, bool disabled) {
  uint32_t style = kWsChild | kWsClipSiblings;
  if (tabStop) style |= kWsTabStop;
  if (disabled) style |= kWsDisabled;
  if (s.hideSelection == 0) style |= kEsNoHideSel;
  if (s.multiLine == 1) {
    style |= kEsMultiLine | kEsAutoVScroll | kEsWantReturn;
    if (s.scrollBars & 1) style |= kWsHScroll | kEsAutoHScroll;  // no wrapping under a bar
    if (s.scrollBars & 2) style |= kWsVScroll;
  } else {
    style |= kEsAutoHScroll;
  }
  if (s.horizontalAlign == 1) style |= kEsCenter;
  if (s.horizontalAlign == 2) style |= kEsRight;
  if (s.inputMode == kInputModeReadOnly) style |= kEsReadOnly;
  if (s.inputMode == kInputModePassword) style |= kEsPassword;
  if (s.letterCase == 1) style |= kEsLowerCase;
  if (s.letterCase == 2) style |= kEsUpperCase;
  return EditBoxStyle{style, 0};
}

EditBoxStyle EditBoxFrame(int32_t editBorder) {
  switch (editBorder) {
    case 1: return EditBoxStyle{0, kWsExClientEdge};
    case 2: return EditBoxStyle{0, kWsExDlgModalFrame};
    case 3: return EditBoxStyle{0, kWsExStaticEdge};
    case 4: return EditBoxStyle{0, kWsExClientEdge | kWsExDlgModalFrame};
    case 5: return EditBoxStyle{kWsBorder, 0};
    default: return EditBoxStyle{0, 0};
  }
}

}  // namespace qv
