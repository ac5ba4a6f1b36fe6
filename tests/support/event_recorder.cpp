/*
 * Keeps one list of the events that handlers report and a table of the results they are to answer
 * with. Each handler below passes its event number and arguments to RecordEvent, which appends
 * them to the list and returns the result set for that event. Tests set results beforehand and
 * query the list afterwards. Both stores last for the whole process, so they have to be cleared
 * between tests.
 */
#include "event_recorder.h"

#include <algorithm>
#include <map>

namespace qvtest {

namespace {
// A static inside the function is built at first use, so it is ready whatever order the files are
// initialized in.
std::map<int32_t, EventResult>& Results() {
  static std::map<int32_t, EventResult> results;
  return results;
}
}  // namespace

// The unit is written in hex and left out when 0; std::dec then puts the stream back for the
// arguments: "event 5 of 16010002 (3, 4)".
std::ostream& operator<<(std::ostream& out, const RecordedEvent& e) {
  out << "event " << e.event;
  if (e.unit) out << " of " << std::hex << e.unit << std::dec;
  out << " (";
  for (size_t i = 0; i < e.args.size(); ++i) out << (i ? ", " : "") << e.args[i];
  return out << ")";
}

EventResult RecordEvent(int32_t event, std::vector<int32_t> args, UnitId unit) {
  RecordedEvents().push_back(RecordedEvent{event, std::move(args), unit});
  // Looked up with find, since operator[] would add an entry for an event that has no result set.
  auto it = Results().find(event);
  return it == Results().end() ? NoEventResult : it->second;
}

// Returns the list itself, not a copy. A reference to one of its elements may go stale when the
// next event is recorded.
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

std::vector<RecordedEvent> RecordedEventsOf(UnitId unit) {
  std::vector<RecordedEvent> out;
  for (const RecordedEvent& e : RecordedEvents())
    if (e.unit == unit) out.push_back(e);
  return out;
}

int CountRecorded(int32_t event) {
  const std::vector<RecordedEvent>& all = RecordedEvents();
  return static_cast<int>(std::count_if(all.begin(), all.end(),
                                        [&](const RecordedEvent& e) { return e.event == event; }));
}

int CountRecorded(const RecordedEvent& wanted) {
  const std::vector<RecordedEvent>& all = RecordedEvents();
  return static_cast<int>(std::count(all.begin(), all.end(), wanted));
}

// Other events may lie between the wanted ones. With 1, 2, 3, 2 recorded, {1, 3} and {2, 2} are in
// order and {3, 1} is not; an empty list is in order in any recording.
bool RecordedInOrder(const std::vector<int32_t>& events) {
  const std::vector<RecordedEvent>& all = RecordedEvents();
  auto at = all.begin();
  for (int32_t event : events) {
    at = std::find_if(at, all.end(), [&](const RecordedEvent& e) { return e.event == event; });
    if (at == all.end()) return false;
    // Steps past the match, so that one recorded event cannot stand for two wanted ones.
    ++at;
  }
  return true;
}

// Leaves the results set for events in force; ClearEventResults drops those.
void ClearRecordedEvents() {
  RecordedEvents().clear();
}
void SetEventResult(int32_t event, EventResult result) {
  Results()[event] = result;
}
void ClearEventResults() {
  Results().clear();
}

}  // namespace qvtest

namespace {
// Copies the values into a vector, so the record does not depend on the caller's array after the
// handler returns.
EventResult Record(int32_t event, const EventArgs& args) {
  return qvtest::RecordEvent(event, std::vector<int32_t>(args.values, args.values + args.count));
}
}  // namespace

// The handlers from here on differ only in the event number: it is fixed in each function, so an
// entry tells which handler was called.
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
// Moves can come in at any time, which is why RecordedEventsWithoutMoves exists for comparing
// whole lists.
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
