// A unit of a loaded window: one record of the window definition brought to life by its kind.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "quorvel/platform.h"
#include "window_object.h"
#include "window_template.h"

namespace qv {

class WindowUnit;

class Unit : public WindowObject {
 public:
  Unit(const UnitRecord& record, WindowUnit* window) : record_(record), window_(window) {}

  const UnitRecord& record() const { return record_; }
  uint32_t id() const { return record_.id; }
  // The window the unit stands in; for the window itself, the window.
  WindowUnit* window() const { return window_; }
  // The unit whose Win32 window this is, or null.
  static Unit* FromWindow(HWND hwnd);

  // Reads the kind's settings record and creates the Win32 window inside `parent`.
  // False when the settings cannot be read or the window cannot be made: the load fails.
  virtual bool Create(HWND parent) = 0;

  // Properties of the unit's own kind, by number. False for a number the kind does not know.
  // A text comes back as a new text (pointer in the low half), or 0 for no text; a byte block
  // likewise, with its byte count in the high half (see NewBlockValue).
  virtual bool GetProperty(int32_t number, int32_t subIndex, uint64_t* value);
  virtual bool SetProperty(int32_t number, int32_t subIndex, uint64_t value);

  // A unit may keep a key for itself so that the window does not take it (a multi-line box
  // keeps Enter, say).
  virtual bool ClaimsKey(UINT virtualKey) const;
  // A default push button that Enter clicks.
  virtual bool IsDefaultPushButton() const { return false; }
  // Raised by the window when Enter or a mnemonic clicks the unit.
  virtual void Click() {}
  // Alt with a letter or digit: a unit whose caption marks that key with an ampersand acts on
  // it (a click, or taking the focus) and says so; see CaptionMarksMnemonic in window_unit.h.
  virtual bool TakeMnemonic(UINT virtualKey) {
    (void)virtualKey;
    return false;
  }

  bool CanTakeFocus() const;

  // Notifications that Win32 sends to the parent window, handed on to the unit they concern.
  virtual void OnCommandFromParent(WORD notifyCode) { (void)notifyCode; }
  // The brush for WM_CTLCOLOR*, or null for the system's.
  virtual HBRUSH ControlColor(HDC dc) {
    (void)dc;
    return nullptr;
  }

  // Hands an event to its binding. Events are held back while the window is being created and
  // after dispatch has stopped; then nothing runs and the result is "no value".
  EventResult RaiseEvent(int32_t event, std::initializer_list<int32_t> args = {});

 protected:
  // A unit's message holds its window, and with it the unit, alive until the message ends.
  void EnterMessage() override;
  void LeaveMessage() override;

  // The unit's cursor from its record: 0 the kind's own, otherwise a system cursor id.
  HCURSOR RecordCursor() const;

  // A kind whose text property is its caption: reading gives a new copy of `caption` (or no
  // text when it is empty); writing keeps the new text in `caption` and shows it as the
  // window's text. False for any other property number.
  static bool GetCaptionProperty(int32_t number, const std::string& caption, uint64_t* value);
  bool SetCaptionProperty(int32_t number, uint64_t value, std::string* caption);

 private:
  UnitRecord record_;
  WindowUnit* window_;
};

// A byte block as a property value: a new block of the text store holding the bytes, its address
// in the low half and its byte count in the high half, or 0 when there are none.
uint64_t NewBlockValue(const std::vector<uint8_t>& bytes);
// The bytes a property value names that way (none for a null address or a count of 0).
std::vector<uint8_t> BlockOfValue(uint64_t value);

// A colour setting as a COLORREF now: 0xFF000000 stands for the button-face colour of the moment.
COLORREF ColorOfSetting(uint32_t setting);

// The current KeyState bits (1 Ctrl, 2 Shift, 4 Alt) as the queue saw them.
int32_t CurrentKeyState();

// A unit kind: the type number inside its library and a factory.
struct UnitKind {
  uint32_t typeNumber;
  const char* name;
  std::unique_ptr<Unit> (*make)(const UnitRecord& record, WindowUnit* window);
};

}  // namespace qv

// The record of a platform library, listed in the program's LibraryTable.
struct LibraryRecord {
  const char* name;
  uint32_t version;
  const qv::UnitKind* kinds;
  uint32_t kindCount;
  void (*startup)();
  void (*shutdown)();
};

namespace qv {
// The kind that a UnitTypeCode names in the program's LibraryTable, or null.
const UnitKind* FindUnitKind(uint32_t typeCode);
}  // namespace qv
