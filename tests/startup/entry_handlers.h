// The handlers of entry_window.qvw, defined by entry_fixture.cpp.
#pragma once

void WindowCreated();
void ButtonClicked();
