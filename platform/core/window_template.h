// The window definitions as the platform holds them after reading the program's template.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Index into the program's handler table; kNoHandler where a binding names none.
constexpr int32_t kNoHandler = -1;

struct EventBinding {
  int32_t event;
  int32_t handlerIndex;
};

enum UnitFlags : uint32_t {
  kUnitVisible = 1,
  kUnitDisabled = 2,
  kUnitTabStop = 4,
};

struct UnitRecord {
  uint32_t id = 0;
  uint32_t typeCode = 0;
  std::string name;  // code page 936
  int32_t left = 0, top = 0, width = 0, height = 0;
  uint32_t mousePointer = 0;
  std::string tag;
  uint32_t flags = 0;
  int32_t tabOrder = 0;
  std::vector<EventBinding> bindings;
  bool hasSettings = false;
  std::vector<uint8_t> settings;  // the kind's own record, starting with its version

  bool visible() const { return flags & kUnitVisible; }
  bool disabled() const { return flags & kUnitDisabled; }
  bool tabStop() const { return flags & kUnitTabStop; }
  int32_t HandlerFor(int32_t event) const {
    for (const EventBinding& b : bindings)
      if (b.event == event) return b.handlerIndex;
    return kNoHandler;
  }
};

struct WindowDefinition {
  uint32_t windowId = 0;
  std::vector<UnitRecord> records;  // the window's own record first, then its units

  const UnitRecord& window() const { return records.front(); }
  // The record of one of the window's units; the window's own record is not one of them.
  const UnitRecord* FindUnitRecord(uint32_t id) const {
    for (size_t i = 1; i < records.size(); ++i)
      if (records[i].id == id) return &records[i];
    return nullptr;
  }
};

// The layout of the template bytes, written by tools/compile_window_definition.py:
//   "QVWD", u32 format version, u32 handler count, u32 window count, then per window:
//   u32 window id, u32 record count, records. A record: u32 id, u32 kind, text name,
//   i32 left, top, width, height, u32 mouse pointer, text tag, u32 flags, i32 tab order,
//   u32 binding count, (i32 event, i32 handler index) pairs, u32 settings length, settings bytes
//   (length 0: no settings record). Texts are a u32 length and code-page-936 bytes.
constexpr uint32_t kTemplateMagic = 0x44575651;  // "QVWD"
constexpr uint32_t kTemplateFormatVersion = 1;

// Reads the whole template. False when the data end early, carry bytes after the last window or
// do not match the layout (a handler index outside the table, a window with no records, a
// position outside -32768..32767 or a size outside 0..32767).
// `handlerCount`, when given, receives the size of the handler table the bindings index.
bool ParseWindowTemplate(const uint8_t* data, size_t size, std::vector<WindowDefinition>* out,
                         uint32_t* handlerCount = nullptr);

}  // namespace qv
