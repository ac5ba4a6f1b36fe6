// The settings record of the `EditBox` kind and the window styles it gives. Pure C++.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "window_template.h"

namespace qv {

// Property numbers of the settings; each setting is readable and writable under its number.
enum EditBoxProperty : int32_t {
  kEditContent = 8,
  kEditBorder = 9,
  kEditTextColor = 10,
  kEditBackgroundColor = 11,
  kEditFont = 12,
  kEditHideSelection = 13,
  kEditMaxLength = 14,
  kEditMultiLine = 15,
  kEditScrollBars = 16,
  kEditHorizontalAlign = 17,
  kEditInputMode = 18,
  kEditPasswordChar = 19,
  kEditLetterCase = 20,
  kEditSpinner = 21,
  kEditSpinnerMin = 22,
  kEditSpinnerMax = 23,
  kEditSelectionStart = 24,
  kEditSelectionLength = 25,
  kEditSelectedText = 26,  // not stored
  kEditDataSourceName = 27,
  kEditDataColumnName = 28,
};

// The stored integers of the choices below keep their values, so that each reads back as stored.
enum class EditBorder : int32_t {
  None = 0,
  ClientEdge = 1,
  ModalFrame = 2,
  StaticEdge = 3,
  ClientEdgeAndModalFrame = 4,
  Line = 5,
};
enum class TextAlign : int32_t { Left = 0, Centre = 1, Right = 2 };
// 3 to 11 are typed input of several kinds, of which the box knows whole numbers.
enum class InputMode : int32_t { PlainText = 0, ReadOnly = 1, Password = 2, Integer = 7 };
enum class LetterCase : int32_t { AsTyped = 0, Lower = 1, Upper = 2 };

struct EditBoxSettings {
  EditBorder editBorder = EditBorder::ClientEdge;
  uint32_t textColor = 0x00000000;
  uint32_t backgroundColor = 0x00FFFFFF;  // 0xFF000000: the button face of the moment
  bool hideSelection = true;              // stored 0 keeps the selection shown
  int32_t maxLength = 0;                  // bytes; 0 leaves the system's limit
  bool multiLine = false;                 // stored 1 only
  bool horizontalBar = false;             // ScrollBars bit 1, for several lines only
  bool verticalBar = false;               // ScrollBars bit 2
  TextAlign horizontalAlign = TextAlign::Left;
  InputMode inputMode = InputMode::PlainText;
  int32_t passwordChar = 0x002A;
  LetterCase letterCase = LetterCase::AsTyped;
  int32_t spinner = 0;
  int32_t spinnerMin = 0;
  int32_t spinnerMax = 100;
  int32_t selectionStart = 0;
  int32_t selectionLength = 0;
  std::vector<uint8_t> font;   // a LOGFONTA of 60 bytes, or anything else for the stock font
  std::string content;         // code page 936
  std::string dataSourceName;  // version 2
  std::string dataColumnName;  // version 2
};

// The settings that are one 32-bit integer, by property number: the record's integers and
// property writes become the fields above here, and property reads give them back. False for
// any other number.
bool SetEditBoxSetting(EditBoxSettings* settings, int32_t property, int32_t value);
bool EditBoxSettingValue(const EditBoxSettings& settings, int32_t property, int32_t* value);

constexpr int32_t kNewestEditBoxSettingsVersion = 2;

// Reads the record over the defaults; a record without settings takes them all. False for a
// version outside 0..2 or a record that ends early.
bool ReadEditBoxSettings(const UnitRecord& record, EditBoxSettings* out);

struct EditBoxStyle {
  uint32_t style;
  uint32_t exStyle;
};
// The style the control is created with; the frame comes later, from EditBoxFrame.
EditBoxStyle ComputeEditBoxStyle(const EditBoxSettings& settings, bool tabStop, bool disabled);

// The frame bits of EditBorder: WS_BORDER in `style`, the edges in `exStyle`.
EditBoxStyle EditBoxFrame(EditBorder editBorder);
// Every bit that EditBoxFrame may set, for clearing the old frame.
constexpr EditBoxStyle kEditBoxFrameBits{0x00800000u, 0x00000200u | 0x00000001u | 0x00020000u};

}  // namespace qv
