#pragma once
#include <windows.h>

// The work area (the monitor less its taskbars and docked bars) of the monitor the window
// is on, or of the one nearest to it. Its top-left corner is not the screen's origin when
// a taskbar lies along the top or the left edge.
RECT WorkAreaOf(HWND window);
