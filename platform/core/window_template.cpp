/*
 * Turns the template bytes into window definitions, refusing the data at the first mismatch. A
 * single reader moves forward through header, windows and records, so the order of the reads is
 * the layout itself. The handler count from the header is passed down to the record reading, which
 * checks each binding against it. Results gather in a local list and reach the caller only after
 * the last check, so a failed parse leaves both outputs untouched.
 */
#include "window_template.h"

#include "byte_reader.h"

namespace qv {
namespace {

// Counts in the data are not trusted for reserving: a corrupted count must not allocate wildly.
constexpr uint32_t kMaxReasonableCount = 4096;

bool InCoordinateRange(int32_t v) {
  return v >= -32768 && v <= 32767;
}
bool InSizeRange(int32_t v) {
  return v >= 0 && v <= 32767;
}

// On failure the record may be partly filled; the caller drops it.
bool ReadRecord(ByteReader& in, uint32_t handlerCount, UnitRecord* r) {
  uint32_t bindingCount = 0;
  if (!in.ReadU32(&r->id) || !in.ReadU32(&r->typeCode) || !in.ReadText(&r->name) ||
      !in.ReadI32(&r->left) || !in.ReadI32(&r->top) || !in.ReadI32(&r->width) ||
      !in.ReadI32(&r->height) || !in.ReadU32(&r->mousePointer) || !in.ReadText(&r->tag) ||
      !in.ReadU32(&r->flags) || !in.ReadI32(&r->tabOrder) || !in.ReadU32(&bindingCount))
    return false;
  // Geometry beyond what a screen can show is damaged data: controls of such sizes make the
  // system's edit control loop for minutes laying out its line.
  if (!InCoordinateRange(r->left) || !InCoordinateRange(r->top) || !InSizeRange(r->width) ||
      !InSizeRange(r->height))
    return false;
  // A binding takes 8 bytes: with 20 bytes left, a count of 3 fails here (20 / 8 = 2) before the
  // loop starts.
  if (bindingCount > kMaxReasonableCount || bindingCount > in.remaining() / 8) return false;
  for (uint32_t i = 0; i < bindingCount; ++i) {
    EventBinding b{};
    if (!in.ReadI32(&b.event) || !in.ReadI32(&b.handlerIndex)) return false;
    // With 3 handlers, -1 and 0 to 2 pass, while 3 and -2 fail. The sign is tested before the
    // cast, which would make a negative index huge.
    if (b.handlerIndex != kNoHandler &&
        (b.handlerIndex < 0 || static_cast<uint32_t>(b.handlerIndex) >= handlerCount))
      return false;
    r->bindings.push_back(b);
  }
  if (!in.ReadBlock(&r->settings)) return false;
  r->hasSettings = !r->settings.empty();
  return true;
}

}  // namespace

bool ParseWindowTemplate(const uint8_t* data, size_t size, std::vector<WindowDefinition>* out,
                         uint32_t* handlerCountOut) {
  ByteReader in(data, size);
  uint32_t magic = 0, version = 0, handlerCount = 0, windowCount = 0;
  if (!in.ReadU32(&magic) || magic != kTemplateMagic) return false;
  if (!in.ReadU32(&version) || version != kTemplateFormatVersion) return false;
  if (!in.ReadU32(&handlerCount) || handlerCount > kMaxReasonableCount) return false;
  if (!in.ReadU32(&windowCount) || windowCount > kMaxReasonableCount) return false;

  std::vector<WindowDefinition> windows;
  for (uint32_t w = 0; w < windowCount; ++w) {
    WindowDefinition def;
    uint32_t recordCount = 0;
    if (!in.ReadU32(&def.windowId) || !in.ReadU32(&recordCount)) return false;
    // WindowDefinition::window() takes the front record unchecked, so an empty list must not get
    // through.
    if (recordCount == 0 || recordCount > kMaxReasonableCount) return false;
    for (uint32_t i = 0; i < recordCount; ++i) {
      UnitRecord r;
      if (!ReadRecord(in, handlerCount, &r)) return false;
      def.records.push_back(std::move(r));
    }
    windows.push_back(std::move(def));
  }
  if (!in.AtEnd()) return false;
  *out = std::move(windows);
  if (handlerCountOut) *handlerCountOut = handlerCount;
  return true;
}

}  // namespace qv
