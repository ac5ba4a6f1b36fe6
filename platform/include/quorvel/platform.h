// The services and commands that the window-and-unit platform offers to a program.
// The program side (app/, ui/, logic/) includes this header only; it never sees Win32.
#pragma once

#include <cstdint>
#include <cstring>

// A text: NUL-terminated bytes in code page 936 (GBK), lengths counted in bytes.
// "No text" is a null pointer and counts as the empty text wherever a text is read.
using Text = char*;
using ConstText = const char*;

using WindowId = uint32_t;
using UnitId = uint32_t;

// Value passed to and from commands: an 8-byte payload (low, high) and a type code.
struct TypedValue {
  uint32_t payloadLow;
  uint32_t payloadHigh;
  uint32_t typeCode;
};
static_assert(sizeof(TypedValue) == 12, "TypedValue crosses the seam as 12 bytes");

constexpr uint32_t TypeText = 0x80000004;
constexpr uint32_t TypeInt = 0x80000301;
constexpr uint32_t TypeDouble = 0x80000601;
constexpr uint32_t TypeDateTime = 0x80000003;

// Unit kinds: (library number << 16) | type number, both counted from 1.
constexpr uint32_t UnitTypeWindow = 0x00010001;
constexpr uint32_t UnitTypeEditBox = 0x00010005;
constexpr uint32_t UnitTypeButton = 0x0001000B;
constexpr uint32_t UnitTypeTransLabel = 0x00020005;

constexpr int32_t WholeValue = -1;
constexpr int32_t TextProperty = 8;

// Event numbers shared by the unit kinds.
constexpr int32_t EventCreated = 0;
constexpr int32_t EventClicked = 0;
constexpr int32_t EventContentChanged = 0;
constexpr int32_t EventLeftDown = -1;
constexpr int32_t EventLeftUp = -2;
constexpr int32_t EventDoubleClick = -3;
constexpr int32_t EventRightDown = -4;
constexpr int32_t EventRightUp = -5;
constexpr int32_t EventMouseMove = -6;
constexpr int32_t EventGotFocus = -7;
constexpr int32_t EventLostFocus = -8;
constexpr int32_t EventKeyDown = -9;
constexpr int32_t EventKeyUp = -10;
constexpr int32_t EventChar = -11;
constexpr int32_t EventWheel = -12;
// Window-only events.
constexpr int32_t EventCloseAsked = 1;
constexpr int32_t EventDestroyed = 2;
constexpr int32_t EventMoved = 3;
constexpr int32_t EventResized = 4;
constexpr int32_t EventActivated = 5;
constexpr int32_t EventDeactivated = 6;
constexpr int32_t EventFirstActivated = 8;
constexpr int32_t EventShown = 10;
constexpr int32_t EventHidden = 11;
constexpr int32_t EventClosing = 12;

// KeyState bits.
constexpr int32_t KeyStateCtrl = 1;
constexpr int32_t KeyStateShift = 2;
constexpr int32_t KeyStateAlt = 4;

// What a handler may give back. No value lets a key or mouse message go on to the unit;
// the value 0 swallows it (for EventChar another value replaces the character).
struct EventResult {
  bool hasValue;
  int32_t value;
};
constexpr EventResult NoEventResult{false, 0};
constexpr EventResult MakeEventResult(int32_t value) {
  return EventResult{true, value};
}

// The arguments of one event, in the order the unit kind gives them.
struct EventArgs {
  int32_t count;
  int32_t values[3];
};

// One entry of the program's handler table. The window definition names a handler by its
// index in that table (-1 for none); the entry remembers the handler's shape.
class Handler {
 public:
  using NoArgs = void (*)();
  using TwoArgs = void (*)(int32_t, int32_t);
  using ThreeArgs = void (*)(int32_t, int32_t, int32_t);
  using General = EventResult (*)(const EventArgs&);

  constexpr Handler(NoArgs fn) : shape_(Shape::NoArgs), noArgs_(fn) {}
  constexpr Handler(TwoArgs fn) : shape_(Shape::TwoArgs), twoArgs_(fn) {}
  constexpr Handler(ThreeArgs fn) : shape_(Shape::ThreeArgs), threeArgs_(fn) {}
  constexpr Handler(General fn) : shape_(Shape::General), general_(fn) {}

  EventResult Invoke(const EventArgs& args) const;

 private:
  enum class Shape { NoArgs, TwoArgs, ThreeArgs, General };
  Shape shape_;
  union {
    NoArgs noArgs_;
    TwoArgs twoArgs_;
    ThreeArgs threeArgs_;
    General general_;
  };
};

// A platform library as the program's LibraryTable lists it. Its contents belong to the library.
struct LibraryRecord;
extern const LibraryRecord CoreLibrary;
extern const LibraryRecord InterfaceLibrary;

using ExitRoutineFn = void (*)();

// The record from which the platform starts the program. The program defines one object of
// this type named ProgramHeaderRecord; the platform finds it by that name.
struct ProgramHeader {
  uint32_t runMode;
  uint32_t reservedWord;
  uint32_t idCounterBase;
  const Handler* handlerBase;  // the program's handler table
  const void* constantAreaStart;
  uint32_t constantAreaSize;
  const void* templateStart;
  uint32_t templateSize;
  uint32_t libraryCount;
  const LibraryRecord* const* libraryTable;
  uint32_t dllCommandCount;
  const char* const* dllFileNames;
  const char* const* dllCommandNames;
};
extern const ProgramHeader ProgramHeaderRecord;

// The program's entry routine; the platform's process start-up calls it once.
int32_t ProgramEntry();

// Commands of CallCommand.
enum Command : uint32_t {
  CmdToText = 1,
  CmdTextLength,
  CmdToNumber,
  CmdCurrentDateTime,
  CmdYearOf,
  CmdSetFocus,
};

// Services.
void InitializeRuntime();
void RegisterExitRoutine(ExitRoutineFn routine);
void LoadWindow(WindowId window);
void RunMessageLoop();

// Calls a command; the result starts zeroed and comes back as the command left it.
TypedValue CallCommand(Command command, int32_t argumentCount, const TypedValue* arguments);

// Property access. Values cross as a bare 8-byte value: a number in the low half; a text as its
// pointer in the low half; a byte block (a picture, icon or sound file) as the address of its
// bytes in the low half and their count in the high half. A text or block that is read comes new
// from the text store (release it with FreeMemory), or as 0 when it is empty; one that is written
// is copied and stays the caller's.
uint64_t GetUnitProperty(WindowId window, UnitId unit, int32_t property, int32_t subIndex);
void SetUnitProperty(WindowId window, UnitId unit, int32_t property, int32_t subIndex,
                     uint32_t valueLow, uint32_t valueHigh);

// Memory for texts. AllocateMemory and ReallocateMemory return only with the block; running out
// of memory ends the program with the fatal-error report. FreeMemory ignores null and any address
// inside the ConstantArea.
void* AllocateMemory(uint32_t byteCount);
void* ReallocateMemory(void* block, uint32_t byteCount);
void FreeMemory(void* block);

// Helpers for the pointer-in-32-bits convention of this 32-bit platform.
inline uint32_t TextToPayload(ConstText text) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text));
}
inline Text PayloadToText(uint32_t payload) {
  return reinterpret_cast<Text>(static_cast<uintptr_t>(payload));
}

// A double as the 8-byte payload of a value (IEEE bits, low half first), and back.
inline TypedValue DoubleToTypedValue(double value, uint32_t typeCode) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return TypedValue{static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32), typeCode};
}
inline double PayloadToDouble(const TypedValue& value) {
  const uint64_t bits = (static_cast<uint64_t>(value.payloadHigh) << 32) | value.payloadLow;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
