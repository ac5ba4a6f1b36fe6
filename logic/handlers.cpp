/*
 * Turns a typed birth year into two ages, shown in two labels, and writes the current year into a
 * third when the window is created. Values pass through the platform's commands as TypedValue, and
 * the texts that come back are released here after use. A key release computes or blanks the ages
 * by the length of the text, while Enter computes whatever the length.
 */
#include "logic/handlers.h"

#include "app/constant_area.h"
#include "logic/text_routines.h"
#include "quorvel/platform.h"
#include "ui/window_ids.h"

namespace {

constexpr uint32_t kComputingLength = 4;
constexpr int32_t kEnterKey = 13;
constexpr int32_t kDeleteKey = 0x2E;

TypedValue TextArgument(ConstText text) {
  return TypedValue{TextToPayload(text), 0, TypeText};
}

TypedValue IntArgument(int32_t value) {
  return TypedValue{static_cast<uint32_t>(value), 0, TypeInt};
}

TypedValue Call(Command command, const TypedValue& argument) {
  return CallCommand(command, 1, &argument);
}

// The result may be no text, so callers put EmptyText in its place; they also release it.
Text ReadText(UnitId unit) {
  return PayloadToText(
      static_cast<uint32_t>(GetUnitProperty(MainWindow, unit, TextProperty, WholeValue)));
}

void WriteText(UnitId unit, ConstText text) {
  SetUnitProperty(MainWindow, unit, TextProperty, WholeValue, TextToPayload(text), 0);
}

void Release(Text text) {
  if (text) FreeMemory(text);
}

int32_t CurrentYear() {
  const TypedValue now = CallCommand(CmdCurrentDateTime, 0, nullptr);
  const TypedValue year =
      Call(CmdYearOf, TypedValue{now.payloadLow, now.payloadHigh, TypeDateTime});
  return static_cast<int32_t>(year.payloadLow);
}

void FocusBirthYearEdit() {
  Call(CmdSetFocus, TypedValue{MainWindow, BirthYearEdit, UnitTypeEditBox});
}

// Writes prefix + number text into a label; the number text and the caption are released as
// soon as each has been used.
void WriteCaption(UnitId label, ConstText prefix, Text numberText) {
  Text caption = ConcatTexts(2, prefix, static_cast<ConstText>(numberText));
  Release(numberText);
  WriteText(label, caption);
  Release(caption);
}

}  // namespace

void ComputeAges() {
  Text boxText = ReadText(BirthYearEdit);
  const TypedValue number = Call(CmdToNumber, TextArgument(boxText ? boxText : EmptyText));
  Release(boxText);
  // An out-of-range number truncates to -2^63, whose low 32 bits are zero, so the birth year
  // becomes 0.
  const int32_t birthYear = static_cast<int32_t>(TruncateToInt64(PayloadToDouble(number)));

  const int32_t currentYear = CurrentYear();
  // Subtracting as doubles avoids 32-bit integer overflow. With 2026 and 1990 the real age is 36,
  // and the nominal age below is 37.
  const int32_t realAge = static_cast<int32_t>(
      TruncateToInt64(static_cast<double>(currentYear) - static_cast<double>(birthYear)));
  WriteCaption(RealAgeLabel, RealAgePrefix,
               PayloadToText(Call(CmdToText, IntArgument(realAge)).payloadLow));

  const double nominalAge = static_cast<double>(realAge) + NominalAgeIncrement;
  WriteCaption(
      NominalAgeLabel, NominalAgePrefix,
      PayloadToText(Call(CmdToText, DoubleToTypedValue(nominalAge, TypeDouble)).payloadLow));

  FocusBirthYearEdit();
}

void OnBirthYearKeyUp(int32_t, int32_t) {
  Text boxText = ReadText(BirthYearEdit);
  Text copy =
      PayloadToText(Call(CmdToText, TextArgument(boxText ? boxText : EmptyText)).payloadLow);
  Release(boxText);
  const uint32_t length = Call(CmdTextLength, TextArgument(copy ? copy : EmptyText)).payloadLow;
  Release(copy);
  if (length == kComputingLength) {
    ComputeAges();
  } else {
    WriteText(RealAgeLabel, EmptyText);
    WriteText(NominalAgeLabel, EmptyText);
  }
}

// Enter on a text of another length, such as "85", shows ages only until the key is released, when
// OnBirthYearKeyUp blanks them.
void OnBirthYearKeyDown(int32_t keyCode, int32_t) {
  if (keyCode == kEnterKey) ComputeAges();
  if (keyCode == kDeleteKey) WriteText(BirthYearEdit, EmptyText);
}

// Only the box is emptied; the labels keep their ages until the next key release there.
void OnBirthYearDoubleClick(int32_t, int32_t, int32_t) {
  WriteText(BirthYearEdit, EmptyText);
}

void OnMainWindowCreated() {
  const int32_t year = CurrentYear();
  WriteCaption(ClockLabel, ClockPrefix,
               PayloadToText(Call(CmdToText, IntArgument(year)).payloadLow));
  FocusBirthYearEdit();
}
