/*
 * Keeps a log of the events raised and a table of the answers to give, both shared by the whole
 * program. A handler passes its event number and arguments to Record, which logs the call and then
 * looks up the answer. Tests choose answers beforehand and read, count or clear the log
 * afterwards. The log and the answers are cleared separately, so a chosen answer survives a
 * cleared log.
 */
#include "event_recorder.h"

#include <map>

namespace {
std::map<int32_t, EventResult>& Results() {
  static std::map<int32_t, EventResult> results;
  return results;
}

// The call is logged before the answer is looked up, so a press the test swallows is still
// counted. The arguments are copied and stay readable after the handler returns.
EventResult Record(int32_t event, const EventArgs& args) {
  RecordedEvents().push_back(
      RecordedEvent{event, std::vector<int32_t>(args.values, args.values + args.count)});
  auto it = Results().find(event);
  return it == Results().end() ? NoEventResult : it->second;
}
}  // namespace

std::vector<RecordedEvent>& RecordedEvents() {
  static std::vector<RecordedEvent> events;
  return events;
}

std::vector<RecordedEvent> RecordedEventsWithoutMoves() {
  std::vector<RecordedEvent> out;
  for (const RecordedEvent& e : RecordedEvents())
    if (e.event != EventMouseMove) out.push_back(e);
  return out;
}

int CountRecorded(int32_t event) {
  int n = 0;
  for (const RecordedEvent& e : RecordedEvents()) n += e.event == event;
  return n;
}

void ClearRecordedEvents() {
  RecordedEvents().clear();
}
void SetEventResult(int32_t event, EventResult result) {
  // Replaces an earlier choice for the event and holds for later calls until it is changed or
  // cleared.
  Results()[event] = result;
}
void ClearEventResults() {
  Results().clear();
}

EventResult RecordKeyDown(const EventArgs& a) {
  return Record(EventKeyDown, a);
}
EventResult RecordKeyUp(const EventArgs& a) {
  return Record(EventKeyUp, a);
}
EventResult RecordChar(const EventArgs& a) {
  return Record(EventChar, a);
}
EventResult RecordDoubleClick(const EventArgs& a) {
  return Record(EventDoubleClick, a);
}
EventResult RecordLeftDown(const EventArgs& a) {
  return Record(EventLeftDown, a);
}
EventResult RecordLeftUp(const EventArgs& a) {
  return Record(EventLeftUp, a);
}
EventResult RecordRightDown(const EventArgs& a) {
  return Record(EventRightDown, a);
}
EventResult RecordRightUp(const EventArgs& a) {
  return Record(EventRightUp, a);
}
EventResult RecordMouseMove(const EventArgs& a) {
  return Record(EventMouseMove, a);
}
EventResult RecordWheel(const EventArgs& a) {
  return Record(EventWheel, a);
}
EventResult RecordGotFocus(const EventArgs& a) {
  return Record(EventGotFocus, a);
}
EventResult RecordLostFocus(const EventArgs& a) {
  return Record(EventLostFocus, a);
}
EventResult RecordContentChanged(const EventArgs& a) {
  return Record(EventContentChanged, a);
}
