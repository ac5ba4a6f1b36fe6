/*
 * Carries out what the unit kinds share: raising events, packing property values, focus and cursor
 * rules, and finding a kind by its type code. An event goes from RaiseEvent through the record's
 * binding to the runtime, while Handler::Invoke unpacks the arguments for the function it holds.
 * Property values are 64 bits wide with an address in the low half, so texts and blocks travel as
 * copies in the text store.
 */
#include "unit.h"

#include <cstring>

#include "runtime.h"
#include "text_codec.h"
#include "window_settings.h"
#include "window_unit.h"

namespace qv {

bool Unit::GetProperty(int32_t, int32_t, uint64_t*) {
  return false;
}
bool Unit::SetProperty(int32_t, int32_t, uint64_t) {
  return false;
}
bool Unit::ClaimsKey(UINT) const {
  return false;
}

Unit* Unit::FromWindow(HWND hwnd) {
  return dynamic_cast<Unit*>(WindowObject::FromHandle(hwnd));
}

void Unit::EnterMessage() {
  if (window_) window_->Hold();
}
void Unit::LeaveMessage() {
  if (window_) window_->Release();  // may delete this unit
}

bool Unit::CanTakeFocus() const {
  HWND h = hwnd();
  // IsWindowVisible also asks the parents, so a unit in a hidden window cannot take the focus even
  // if its own visible style is set.
  return h && IsWindowVisible(h) && IsWindowEnabled(h) && record_.tabStop();
}

EventResult Unit::RaiseEvent(int32_t event, std::initializer_list<int32_t> args) {
  Runtime& rt = Runtime::Get();
  if (!rt.dispatchEnabled() || !window_ || window_->eventsHeld()) return NoEventResult;
  int32_t handler = record_.HandlerFor(event);
  if (handler == kNoHandler) return NoEventResult;
  EventArgs a{};
  for (int32_t v : args) {
    // Arguments past the third are dropped.
    if (a.count == 3) break;
    a.values[a.count++] = v;
  }
  return rt.InvokeHandler(handler, a);
}

HCURSOR Unit::RecordCursor() const {
  if (record_.mousePointer == 0) return nullptr;
  // Only the low 16 bits name the cursor: 0x17F00 loads 0x7F00. System cursors are shared, so the
  // caller must not destroy the result.
  return LoadCursorW(nullptr, MAKEINTRESOURCEW(record_.mousePointer & 0xFFFF));
}

bool Unit::GetCaptionProperty(int32_t number, const std::string& caption, uint64_t* value) {
  if (number != TextProperty) return false;
  *value = TextToPayload(NewTextOrNone(caption));
  return true;
}

bool Unit::SetCaptionProperty(int32_t number, uint64_t value, std::string* caption) {
  if (number != TextProperty) return false;
  // The text is copied into `caption`, so the address in `value` is not needed after the call.
  const char* text = PayloadToText(static_cast<uint32_t>(value));
  *caption = text ? text : "";
  SetWindowTextW(hwnd(), WideFromGbk(*caption).c_str());
  return true;
}

uint64_t NewBlockValue(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return 0;
  void* block = AllocateMemory(static_cast<uint32_t>(bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  // The count is widened before the shift, or its bits would be lost: 3 bytes at 0x00401000 give
  // 0x0000000300401000.
  return (static_cast<uint64_t>(bytes.size()) << 32) | TextToPayload(static_cast<char*>(block));
}

std::vector<uint8_t> BlockOfValue(uint64_t value) {
  const uint8_t* bytes =
      reinterpret_cast<const uint8_t*>(PayloadToText(static_cast<uint32_t>(value)));
  const uint32_t count = static_cast<uint32_t>(value >> 32);
  if (!bytes || count == 0) return {};
  return std::vector<uint8_t>(bytes, bytes + count);
}

COLORREF ColorOfSetting(uint32_t setting) {
  return setting == kSystemButtonFace ? GetSysColor(COLOR_BTNFACE) : static_cast<COLORREF>(setting);
}

int32_t CurrentKeyState() {
  // The whole table in one read: under Wine each GetKeyState is a round trip to the server.
  BYTE keys[256];
  if (!GetKeyboardState(keys)) return 0;
  int32_t state = 0;
  // The high bit means the key is down; the low bit is only the toggle state. Ctrl with Alt gives
  // 1 | 4 = 5.
  if (keys[VK_CONTROL] & 0x80) state |= KeyStateCtrl;
  if (keys[VK_SHIFT] & 0x80) state |= KeyStateShift;
  if (keys[VK_MENU] & 0x80) state |= KeyStateAlt;
  return state;
}

const UnitKind* FindUnitKind(uint32_t typeCode) {
  const ProgramHeader* h = Runtime::Get().header();
  if (!h) return nullptr;
  // The high half is a library's position counted from 1, the low half its type number: 0x00020005
  // is type 5 of libraryTable[1]. Position 0 names no library.
  uint32_t library = typeCode >> 16, type = typeCode & 0xFFFF;
  if (library == 0 || library > h->libraryCount) return nullptr;
  const LibraryRecord* lib = h->libraryTable[library - 1];
  for (uint32_t i = 0; i < lib->kindCount; ++i)
    if (lib->kinds[i].typeNumber == type) return &lib->kinds[i];
  return nullptr;
}

}  // namespace qv

// `args.count` is not consulted here: a two-argument function gets the first two values however
// many were raised. Only the general shape can return a value.
EventResult Handler::Invoke(const EventArgs& args) const {
  switch (shape_) {
    case Shape::NoArgs: noArgs_(); return NoEventResult;
    case Shape::TwoArgs: twoArgs_(args.values[0], args.values[1]); return NoEventResult;
    case Shape::ThreeArgs:
      threeArgs_(args.values[0], args.values[1], args.values[2]);
      return NoEventResult;
    case Shape::General: return general_(args);
  }
  return NoEventResult;
}
