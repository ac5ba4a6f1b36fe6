// Handlers that the windows of unit_windows.qvw bind: each leaves a line in the test's log.
#pragma once

#include "quorvel/platform.h"

void LogCreated();
void LogActivated();
EventResult LogClosing(const EventArgs& args);
void LogDestroyed();
void LogKeyDown(int32_t key, int32_t keyState);
// Destroys the window DestroyedByUnit from a handler of its unit.
void DestroyOwnWindow();
