// Test handlers for every event of an edit box: each notes its call and gives back the result
// that the test chose for that event (none by default).
#pragma once

#include <cstdint>
#include <vector>

#include "quorvel/platform.h"

struct RecordedEvent {
  int32_t event;
  std::vector<int32_t> args;
  bool operator==(const RecordedEvent& o) const { return event == o.event && args == o.args; }
};

std::vector<RecordedEvent>& RecordedEvents();
// The events noted so far, without pointer moves (which the real mouse adds at will).
std::vector<RecordedEvent> RecordedEventsWithoutMoves();
int CountRecorded(int32_t event);
void ClearRecordedEvents();
void SetEventResult(int32_t event, EventResult result);
void ClearEventResults();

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
