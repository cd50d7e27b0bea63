#pragma once
#include "framework/CBitmap.h"
#include "framework/CWnd.h"

// Painting shared by the skinned dialogs.

// For WM_PAINT: the bitmap stretched over the window's whole client area.
void PaintStretchedBackground(CWnd& window, const CBitmap& bitmap);

// For WM_CTLCOLOR of a text control: the control's background is a copy of the dialog's
// pixels behind it, and its text goes over them transparently in `textColor`. Returns
// the brush to answer with.
HBRUSH DrawControlOverBackground(CWnd& dialog, HDC dc, HWND control, COLORREF textColor);
