#pragma once
#include <windows.h>
#include <functional>

// Runs this thread's messages as the login window's modal loop does (pre-translation
// included) until `done` holds or `timeoutMs` passes; returns whether it holds.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 15000);
// Runs what is queued now.
void PumpPending();
