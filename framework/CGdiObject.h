#pragma once
#include "framework/Handles.h"

// Owner of one GDI object; the typed classes below add the ways to make one.
class CGdiObject {
public:
    HGDIOBJ GetSafeHandle() const { return m_object.Get(); }
    BOOL DeleteObject() {
        const bool had = static_cast<bool>(m_object);
        m_object.Reset();
        return had;
    }
    int GetObject(int size, void* out) const { return ::GetObjectW(m_object.Get(), size, out); }

protected:
    BOOL Adopt(HGDIOBJ object) {
        m_object.Reset(object);
        return object != nullptr;
    }

private:
    UniqueGdiObject m_object;
};
