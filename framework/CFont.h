#pragma once
#include "framework/CGdiObject.h"

class CFont : public CGdiObject {
public:
    // Size in tenths of a point on the screen's resolution.
    BOOL CreatePointFont(int pointSizeTenths, const wchar_t* faceName);
    HFONT GetHandle() const { return static_cast<HFONT>(GetSafeHandle()); }
};
