/*
 * Turns a stored settings record into an EditBoxSettings and that into Win32 style bits.
 * ReadEditBoxSettings passes each stored integer through SetEditBoxSetting, the same switch that
 * serves property writes, so both follow one set of conversions; EditBoxSettingValue is its
 * inverse. The texts, the font and the data source names are read apart, since they are not
 * integers. ComputeEditBoxStyle and EditBoxFrame then derive the styles from the fields alone,
 * without touching a window.
 */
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

bool SetEditBoxSetting(EditBoxSettings* s, int32_t property, int32_t v) {
  switch (property) {
    // The enum has a fixed int32_t base, so a number without an enumerator is kept as it is and
    // reads back unchanged; the style functions then match none of their cases.
    case kEditBorder: s->editBorder = static_cast<EditBorder>(v); return true;
    case kEditTextColor: s->textColor = static_cast<uint32_t>(v); return true;
    case kEditBackgroundColor: s->backgroundColor = static_cast<uint32_t>(v); return true;
    case kEditHideSelection: s->hideSelection = v != 0; return true;
    case kEditMaxLength: s->maxLength = v; return true;
    // Only 1 turns this on: a written 2 counts as single line and reads back as 0, whereas
    // hideSelection takes any nonzero value.
    case kEditMultiLine: s->multiLine = v == 1; return true;
    case kEditScrollBars:
      // The two low bits are independent, so 3 shows both bars. Higher bits are dropped: a written
      // 6 reads back as 2.
      s->horizontalBar = (v & 1) != 0;
      s->verticalBar = (v & 2) != 0;
      return true;
    case kEditHorizontalAlign: s->horizontalAlign = static_cast<TextAlign>(v); return true;
    case kEditInputMode: s->inputMode = static_cast<InputMode>(v); return true;
    case kEditPasswordChar: s->passwordChar = v; return true;
    case kEditLetterCase: s->letterCase = static_cast<LetterCase>(v); return true;
    case kEditSpinner: s->spinner = v; return true;
    case kEditSpinnerMin: s->spinnerMin = v; return true;
    case kEditSpinnerMax: s->spinnerMax = v; return true;
    case kEditSelectionStart: s->selectionStart = v; return true;
    case kEditSelectionLength: s->selectionLength = v; return true;
    default: return false;
  }
}

bool EditBoxSettingValue(const EditBoxSettings& s, int32_t property, int32_t* v) {
  switch (property) {
    case kEditBorder: *v = static_cast<int32_t>(s.editBorder); return true;
    // Colours with the top bit set come back negative: 0xFF000000 reads as -16777216, and writing
    // that number restores the same bits.
    case kEditTextColor: *v = static_cast<int32_t>(s.textColor); return true;
    case kEditBackgroundColor: *v = static_cast<int32_t>(s.backgroundColor); return true;
    case kEditHideSelection: *v = s.hideSelection ? 1 : 0; return true;
    case kEditMaxLength: *v = s.maxLength; return true;
    case kEditMultiLine: *v = s.multiLine ? 1 : 0; return true;
    case kEditScrollBars: *v = (s.horizontalBar ? 1 : 0) | (s.verticalBar ? 2 : 0); return true;
    case kEditHorizontalAlign: *v = static_cast<int32_t>(s.horizontalAlign); return true;
    case kEditInputMode: *v = static_cast<int32_t>(s.inputMode); return true;
    case kEditPasswordChar: *v = s.passwordChar; return true;
    case kEditLetterCase: *v = static_cast<int32_t>(s.letterCase); return true;
    case kEditSpinner: *v = s.spinner; return true;
    case kEditSpinnerMin: *v = s.spinnerMin; return true;
    case kEditSpinnerMax: *v = s.spinnerMax; return true;
    case kEditSelectionStart: *v = s.selectionStart; return true;
    case kEditSelectionLength: *v = s.selectionLength; return true;
    default: return false;
  }
}

bool ReadEditBoxSettings(const UnitRecord& record, EditBoxSettings* out) {
  // Filled locally and moved to the caller only at the end, so a failed read leaves `out`
  // untouched.
  EditBoxSettings s;
  if (!record.hasSettings) {
    *out = s;
    return true;
  }
  ByteReader in(record.settings.data(), record.settings.size());
  int32_t version = 0;
  if (!in.ReadVersion(kNewestEditBoxSettingsVersion, &version)) return false;
  // The integer settings in their stored order.
  for (int32_t property :
       {kEditBorder, kEditTextColor, kEditBackgroundColor, kEditHideSelection, kEditMaxLength,
        kEditMultiLine, kEditScrollBars, kEditHorizontalAlign, kEditInputMode, kEditPasswordChar,
        kEditLetterCase, kEditSpinner, kEditSpinnerMin, kEditSpinnerMax, kEditSelectionStart,
        kEditSelectionLength}) {
    int32_t value = 0;
    // The list above is the record's layout: each pass consumes the next four bytes, so a
    // reordered or missing entry would put every later value in the wrong field.
    if (!in.ReadI32(&value)) return false;
    // The result can be ignored because every number in the list has a case in SetEditBoxSetting.
    SetEditBoxSetting(&s, property, value);
  }
  bool ok = in.ReadBlock(&s.font) && in.ReadText(&s.content);
  // Records below version 2 end before these names, which then stay empty; `ok` stops further
  // reading after a failure.
  if (ok && version >= 2) ok = in.ReadText(&s.dataSourceName) && in.ReadText(&s.dataColumnName);
  if (!ok) return false;
  *out = std::move(s);
  return true;
}

EditBoxStyle ComputeEditBoxStyle(const EditBoxSettings& s, bool tabStop, bool disabled) {
  uint32_t style = kWsChild | kWsClipSiblings;
  if (tabStop) style |= kWsTabStop;
  if (disabled) style |= kWsDisabled;
  // The bit means the opposite of the setting: an edit control hides its selection on losing focus
  // unless it is set.
  if (!s.hideSelection) style |= kEsNoHideSel;
  if (s.multiLine) {
    // ES_WANTRETURN makes Enter start a new line instead of pressing a dialog's default button.
    style |= kEsMultiLine | kEsAutoVScroll | kEsWantReturn;
    if (s.horizontalBar) style |= kWsHScroll | kEsAutoHScroll;  // no wrapping under a bar
    if (s.verticalBar) style |= kWsVScroll;
  } else {
    // Lets a line grow past the box's width. The scroll bar settings have no effect here. Default
    // settings with a tab stop give 0x44010080.
    style |= kEsAutoHScroll;
  }
  if (s.horizontalAlign == TextAlign::Centre) style |= kEsCenter;
  if (s.horizontalAlign == TextAlign::Right) style |= kEsRight;
  if (s.inputMode == InputMode::ReadOnly) style |= kEsReadOnly;
  if (s.inputMode == InputMode::Password) style |= kEsPassword;
  if (s.letterCase == LetterCase::Lower) style |= kEsLowerCase;
  if (s.letterCase == LetterCase::Upper) style |= kEsUpperCase;
  // The extended style stays 0, as the edges come from EditBoxFrame.
  return EditBoxStyle{style, 0};
}

EditBoxStyle EditBoxFrame(EditBorder editBorder) {
  switch (editBorder) {
    case EditBorder::ClientEdge: return EditBoxStyle{0, kWsExClientEdge};
    case EditBorder::ModalFrame: return EditBoxStyle{0, kWsExDlgModalFrame};
    case EditBorder::StaticEdge: return EditBoxStyle{0, kWsExStaticEdge};
    case EditBorder::ClientEdgeAndModalFrame:
      return EditBoxStyle{0, kWsExClientEdge | kWsExDlgModalFrame};
    case EditBorder::Line: return EditBoxStyle{kWsBorder, 0};
    // None and unknown numbers both give no frame.
    default: return EditBoxStyle{0, 0};
  }
}

}  // namespace qv
