// GetUnitProperty and SetUnitProperty: a unit found by window id and unit id.
#include "runtime.h"
#include "unit.h"
#include "window_unit.h"

using namespace qv;

namespace {

// Finds a unit of a window that is loaded and has its hwnd. The code after each FatalError uses
// the pointer just tested, so it relies on that call not returning.
Unit* ResolveUnit(WindowId window, UnitId unit, const char* notLoadedMessage) {
  Runtime& rt = Runtime::Get();
  const WindowDefinition* def = rt.FindDefinition(window);
  if (!def) FatalError(kMsgWindowNotLoadedForUnit, 0, window, unit);
  WindowUnit* loaded = rt.FindLoadedWindow(window);
  if (!loaded || !loaded->hwnd()) FatalError(notLoadedMessage, 0, window, unit);
  // Id 0 and the id of the first record both mean the window itself.
  if (unit == 0 || unit == def->records.front().id) return loaded;
  Unit* u = loaded->FindUnit(unit);
  if (!u) FatalError(kMsgNoSuchUnit, 0, window, unit);
  return u;
}

}  // namespace

uint64_t GetUnitProperty(WindowId window, UnitId unit, int32_t property, int32_t subIndex) {
  Unit* u = ResolveUnit(window, unit, kMsgReadPropertyNotLoaded);
  WindowUnit::Held held(u->window());
  uint64_t value = 0;
  // A failed read gives 0, which the caller cannot tell from a stored 0.
  if (!u->GetProperty(property, subIndex, &value)) return 0;
  return value;
}

void SetUnitProperty(WindowId window, UnitId unit, int32_t property, int32_t subIndex,
                     uint32_t valueLow, uint32_t valueHigh) {
  Unit* u = ResolveUnit(window, unit, kMsgWritePropertyNotLoaded);
  // A write may raise an event whose handler destroys the window.
  WindowUnit::Held held(u->window());
  // Both halves are unsigned, so high 1 and low 2 make 0x100000002.
  u->SetProperty(property, subIndex, (static_cast<uint64_t>(valueHigh) << 32) | valueLow);
}
