#pragma once
#include <windows.h>

// Scoped lock of a movable global memory block.
class CGlobalLock {
public:
    explicit CGlobalLock(HGLOBAL block) : m_block(block), m_p(::GlobalLock(block)) {}
    ~CGlobalLock() {
        if (m_p)
            ::GlobalUnlock(m_block);
    }
    CGlobalLock(const CGlobalLock&) = delete;
    CGlobalLock& operator=(const CGlobalLock&) = delete;

    void* Get() const { return m_p; }
    // Leaves the block locked; whoever keeps the block unlocks it before freeing it.
    void Keep() { m_p = nullptr; }

private:
    HGLOBAL m_block;
    void* m_p;
};
