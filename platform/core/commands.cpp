/*
 * Turns a command number into a call of the function that carries it out. CallCommand zeroes a
 * result, has FindCommand look the function up and lets it write the result; a command that lacks
 * its argument, or meets a type it has no case for, leaves the zeros. Texts come in as pointers
 * and go out as newly made texts. The one piece of shared state is the replaceable clock, which
 * CurrentDateTime reads before turning the seconds into local time.
 */
#include "commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "date_time.h"
#include "number_text.h"
#include "runtime.h"
#include "text_codec.h"
#include "unit.h"
#include "window_unit.h"

namespace qv {
namespace {

// Only the payload is filled in; the type code stays as the caller zeroed it.
void SetDoubleResult(TypedValue* result, double d) {
  *result = DoubleToTypedValue(d, result->typeCode);
}

void SetTextResult(TypedValue* result, const std::string& text) {
  result->payloadLow = TextToPayload(NewTextOrNone(text));
}

// A text argument as the commands read it: no text is the empty text and is never followed.
const char* TextOrEmpty(const TypedValue& argument) {
  const char* text = PayloadToText(argument.payloadLow);
  return text ? text : "";
}

// An empty function means that the system clock is read. Being a local static, it is built on
// first use, so a call during static start-up finds it ready.
std::function<int64_t()>& TestClock() {
  static std::function<int64_t()> clock;
  return clock;
}

int64_t SystemClockSeconds() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // FILETIME counts 100-nanosecond ticks from 1601, split over two 32-bit halves. At
  // 116444736000000000 ticks the division gives 11644473600 seconds and the result is 0, the start
  // of 1970.
  const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
  return static_cast<int64_t>(ticks / 10000000ULL) - kSecondsFrom1601To1970;
}

// --- the commands ---------------------------------------------------------------------------

void ToText(TypedValue* result, int32_t count, const TypedValue* args) {
  if (count < 1) return;
  const TypedValue& a = args[0];
  char buffer[64];
  switch (a.typeCode) {
    case TypeInt:
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int32_t>(a.payloadLow));
      SetTextResult(result, buffer);
      break;
    case TypeDouble: {
      ScopedDoubleArithmetic arithmetic;
      // Thirteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3, while 1e15
      // prints as 1e+15.
      std::snprintf(buffer, sizeof buffer, "%.13g", PayloadToDouble(a));
      SetTextResult(result, buffer);
      break;
    }
    case TypeText: SetTextResult(result, TextOrEmpty(a)); break;
    default: break;
  }
}

void TextLength(TypedValue* result, int32_t count, const TypedValue* args) {
  if (count < 1) return;
  // Bytes are counted, so a character of two GBK bytes adds 2.
  result->payloadLow = static_cast<uint32_t>(std::strlen(TextOrEmpty(args[0])));
}

void ToNumber(TypedValue* result, int32_t count, const TypedValue* args) {
  if (count < 1) return;
  const TypedValue& a = args[0];
  switch (a.typeCode) {
    case TypeText: SetDoubleResult(result, TextToNumber(TextOrEmpty(a))); break;
    // The cast restores the sign: a payload of 0xFFFFFFFF becomes -1.0.
    case TypeInt: SetDoubleResult(result, static_cast<int32_t>(a.payloadLow)); break;
    case TypeDouble:
    case TypeDateTime: SetDoubleResult(result, PayloadToDouble(a)); break;
    default: break;
  }
}

void CurrentDateTime(TypedValue* result, int32_t, const TypedValue*) {
  const std::function<int64_t()>& testClock = TestClock();
  const int64_t seconds = testClock ? testClock() : SystemClockSeconds();
  SetDoubleResult(result, LocalDateTimeFromUnixSeconds(seconds));
}

void YearOf(TypedValue* result, int32_t count, const TypedValue* args) {
  if (count < 1) return;
  result->payloadLow = static_cast<uint32_t>(YearOfDateTime(PayloadToDouble(args[0])));
}

void SetFocusCommand(TypedValue* result, int32_t count, const TypedValue* args) {
  (void)result;
  if (count < 1) return;
  // One argument carries both ids, the window's in the low word and the unit's in the high one. A
  // window that is loaded but has no hwnd counts as missing, just as an unknown id does.
  WindowId windowId = args[0].payloadLow;
  UnitId unitId = args[0].payloadHigh;
  WindowUnit* window = Runtime::Get().FindLoadedWindow(windowId);
  Unit* unit = window && window->hwnd() ? window->FindUnit(unitId) : nullptr;
  if (!unit) FatalError(kMsgNoSuchUnit, 0, windowId, unitId);
  window->FocusUnit(unit);
}

}  // namespace

double LocalDateTimeFromUnixSeconds(int64_t seconds) {
  const CivilDateTime utc = CivilFromUnixSeconds(seconds);
  // Checked before the casts to WORD, which would wrap a year such as -1 to 65535.
  if (utc.year < 1601 || utc.year > 30827) return DateTimeFromCivil(utc);
  SYSTEMTIME universal{};
  universal.wYear = static_cast<WORD>(utc.year);
  universal.wMonth = static_cast<WORD>(utc.month);
  universal.wDay = static_cast<WORD>(utc.day);
  universal.wHour = static_cast<WORD>(utc.hour);
  universal.wMinute = static_cast<WORD>(utc.minute);
  universal.wSecond = static_cast<WORD>(utc.second);
  SYSTEMTIME local{};
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) return DateTimeFromCivil(utc);
  return DateTimeFromCivil(CivilDateTime{local.wYear, local.wMonth, local.wDay, local.wHour,
                                         local.wMinute, local.wSecond});
}

void SetClockForTest(std::function<int64_t()> clock) {
  TestClock() = std::move(clock);
}

CommandFn FindCommand(Command command) {
  switch (command) {
    case CmdToText: return ToText;
    case CmdTextLength: return TextLength;
    case CmdToNumber: return ToNumber;
    case CmdCurrentDateTime: return CurrentDateTime;
    case CmdYearOf: return YearOf;
    case CmdSetFocus: return SetFocusCommand;
  }
  // Reached by a number outside the cases; CallCommand then skips the call and returns zeros.
  return nullptr;
}

}  // namespace qv

TypedValue CallCommand(Command command, int32_t argumentCount, const TypedValue* arguments) {
  TypedValue result{0, 0, 0};
  qv::CommandFn fn = qv::FindCommand(command);
  if (fn) fn(&result, argumentCount, arguments);
  return result;
}
