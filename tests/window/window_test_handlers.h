// Handlers that the test windows bind: each leaves a line in a log, so a test can see which
// window events ran and in which order.
#pragma once

#include "quorvel/platform.h"

void OnCreated();
EventResult OnCloseAsked(const EventArgs& args);
void OnDestroyed();
void OnMoved();
void OnResized();
void OnActivated();
void OnDeactivated();
void OnFirstActivated();
void OnShown();
void OnHidden();
EventResult OnClosing(const EventArgs& args);
void OnGotFocus();
void OnLostFocus();
void OnCreatedDestroy();
void OnEditKeyDown(int32_t key, int32_t keyState);
