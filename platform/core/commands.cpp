#include "commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime.h"
#include "text_codec.h"
#include "unit.h"
#include "window_unit.h"

namespace qv {
namespace {

double PayloadDouble(const TypedValue& v) {
  uint64_t bits = (static_cast<uint64_t>(v.payloadHigh) << 32) | v.payloadLow;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

void SetTextResult(TypedValue* result, const std::string& text) {
  result->payloadLow = TextToPayload(NewTextOrNone(text));
}

void ToText(TypedValue* result, int32_t count, const TypedValue* args) {
  if (count < 1) return;
  const TypedValue& a = args[0];
  char buffer[64];
  switch (a.typeCode) {
    case TypeInt:
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int32_t>(a.payloadLow));
      SetTextResult(result, buffer);
      break;
    case TypeDouble:
      std::snprintf(buffer, sizeof buffer, "%.13g", PayloadDouble(a));
      SetTextResult(result, buffer);
      break;
    case TypeText: {
      const char* text = PayloadToText(a.payloadLow);
      SetTextResult(result, text ? std::string(text) : std::string());
      break;
    }
    default:
      break;
  }
}

void TextLength(TypedValue* result, int32_t count, const TypedValue* args) {
  if (count < 1) return;
  // The caller always passes a text; an absent one is read as empty rather than followed.
  const char* text = PayloadToText(args[0].payloadLow);
  result->payloadLow = text ? static_cast<uint32_t>(std::strlen(text)) : 0;
}

void SetFocusCommand(TypedValue* result, int32_t count, const TypedValue* args) {
  (void)result;
  if (count < 1) return;
  WindowId windowId = args[0].payloadLow;
  UnitId unitId = args[0].payloadHigh;
  WindowUnit* window = Runtime::Get().FindLoadedWindow(windowId);
  Unit* unit = window && window->hwnd() ? window->FindUnit(unitId) : nullptr;
  if (!unit) FatalError(kMsgNoSuchUnit, 0, windowId, unitId);
  window->FocusUnit(unit);
}

void Unimplemented(TypedValue*, int32_t, const TypedValue*) {}

}  // namespace

CommandFn FindCommand(Command command) {
  switch (command) {
    case Command::ToText: return ToText;
    case Command::TextLength: return TextLength;
    case Command::ToNumber: return Unimplemented;
    case Command::CurrentDateTime: return Unimplemented;
    case Command::YearOf: return Unimplemented;
    case Command::SetFocus: return SetFocusCommand;
  }
  return nullptr;
}

}  // namespace qv

TypedValue CallCommand(Command command, int32_t argumentCount, const TypedValue* arguments) {
  TypedValue result{0, 0, 0};
  qv::CommandFn fn = qv::FindCommand(command);
  if (fn) fn(&result, argumentCount, arguments);
  return result;
}
