#pragma once
#include <windows.h>

// The audio session that the boss key silences: the process's default one, which every
// stream that names no session joins, the hosted browser's among them. In a source of its
// own so that a test build can name a session instead: Wine makes a new default session at
// every look-up, which no test could read back.
const GUID& GameAudioSession();
