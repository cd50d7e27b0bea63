#pragma once
#include "framework/CGdiObject.h"

class CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(UINT id);
    HBITMAP GetHandle() const { return static_cast<HBITMAP>(GetSafeHandle()); }
    // Width and height, or 0 x 0 when no bitmap is held.
    SIZE GetSize() const;
};
