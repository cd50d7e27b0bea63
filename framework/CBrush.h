/*
 * Creates a solid-color GDI brush and hands it to the base class's Adopt.
 */
#pragma once
#include "framework/CGdiObject.h"

class CBrush : public CGdiObject {
public:
    BOOL CreateSolidBrush(COLORREF color) { return Adopt(::CreateSolidBrush(color)); }
    HBRUSH GetHandle() const { return static_cast<HBRUSH>(GetSafeHandle()); }
};
