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

constexpr int32_t kInputModeReadOnly = 1;
constexpr int32_t kInputModePassword = 2;
constexpr int32_t kInputModeInteger = 7;

struct EditBoxSettings {
  int32_t editBorder = 1;
  uint32_t textColor = 0x00000000;
  uint32_t backgroundColor = 0x00FFFFFF;  // 0xFF000000: the button face of the moment
  int32_t hideSelection = 1;
  int32_t maxLength = 0;  // bytes; 0 leaves the system's limit
  int32_t multiLine = 0;
  int32_t scrollBars = 0;
  int32_t horizontalAlign = 0;
  int32_t inputMode = 0;
  int32_t passwordChar = 0x002A;
  int32_t letterCase = 0;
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
EditBoxStyle EditBoxFrame(int32_t editBorder);
// Every bit that EditBoxFrame may set, for clearing the old frame.
constexpr EditBoxStyle kEditBoxFrameBits{0x00800000u, 0x00000200u | 0x00000001u | 0x00020000u};

}  // namespace qv
