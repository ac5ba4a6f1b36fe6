// The program's start-up and exit routines.
#pragma once

void StartupRoutine();
void ExitRoutine();
