#pragma once
#include "framework/Handles.h"
#include "skin/CGdiPlusPng.h"

// A PNG resource (type "PNG") decoded by GDI+. The image reads from a copy of the
// resource bytes in a movable, locked global block that lives exactly as long.
class CGdiPlusPngResource : public CGdiPlusPng {
public:
    CGdiPlusPngResource() = default;
    ~CGdiPlusPngResource() override;

    // True when an image is held afterwards; on false the holder is empty.
    bool LoadFromResource(UINT id, HMODULE module);

    // Gives back the image and its bytes.
    void Empty();

    UniqueGlobal m_hBuffer; // held locked while m_pImage is set
};
