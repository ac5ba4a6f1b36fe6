// The one record of the events that test handlers see: each handler notes its event (with its
// arguments, and the unit that raised it where a test tells units apart) and gives back the
// result that the test chose for that event, none by default. The Record* handlers below are
// ready to bind to every event of an edit box.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "quorvel/platform.h"

namespace qvtest {

struct RecordedEvent {
  int32_t event;
  std::vector<int32_t> args = {};
  UnitId unit = 0;
  bool operator==(const RecordedEvent& o) const {
    return event == o.event && args == o.args && unit == o.unit;
  }
};
std::ostream& operator<<(std::ostream& out, const RecordedEvent& e);

// Notes an event; returns the result set for it.
EventResult RecordEvent(int32_t event, std::vector<int32_t> args = {}, UnitId unit = 0);

std::vector<RecordedEvent>& RecordedEvents();
// The events noted so far, without pointer moves (which the real mouse adds at will).
std::vector<RecordedEvent> RecordedEventsWithoutMoves();
std::vector<RecordedEvent> RecordedEventsOf(UnitId unit);
int CountRecorded(int32_t event);
int CountRecorded(const RecordedEvent& e);
// Whether these events were noted in this order, with anything in between.
bool RecordedInOrder(const std::vector<int32_t>& events);
void ClearRecordedEvents();
void SetEventResult(int32_t event, EventResult result);
void ClearEventResults();

}  // namespace qvtest

EventResult RecordKeyDown(const EventArgs& args);
EventResult RecordKeyUp(const EventArgs& args);
EventResult RecordChar(const EventArgs& args);
EventResult RecordDoubleClick(const EventArgs& args);
EventResult RecordLeftDown(const EventArgs& args);
EventResult RecordLeftUp(const EventArgs& args);
EventResult RecordRightDown(const EventArgs& args);
EventResult RecordRightUp(const EventArgs& args);
EventResult RecordMouseMove(const EventArgs& args);
EventResult RecordWheel(const EventArgs& args);
EventResult RecordGotFocus(const EventArgs& args);
EventResult RecordLostFocus(const EventArgs& args);
EventResult RecordContentChanged(const EventArgs& args);
