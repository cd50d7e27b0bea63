#pragma once
#include "framework/Handles.h"

// Scoped device contexts: each gives back exactly what it took.
class CPaintDC {
public:
    explicit CPaintDC(HWND hwnd) : m_hwnd(hwnd) { m_hDC = ::BeginPaint(hwnd, &m_ps); }
    ~CPaintDC() { ::EndPaint(m_hwnd, &m_ps); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_ps{};
    HDC m_hDC;
};

class CWindowDC {
public:
    // Client area when client is true, the whole window otherwise.
    CWindowDC(HWND hwnd, bool client)
        : m_hwnd(hwnd), m_hDC(client ? ::GetDC(hwnd) : ::GetWindowDC(hwnd)) {}
    ~CWindowDC() {
        if (m_hDC)
            ::ReleaseDC(m_hwnd, m_hDC);
    }
    CWindowDC(const CWindowDC&) = delete;
    CWindowDC& operator=(const CWindowDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    HWND m_hwnd;
    HDC m_hDC;
};

// A memory DC compatible with another; the object selected into it is put back first.
class CMemoryDC {
public:
    explicit CMemoryDC(HDC compatible) : m_dc(::CreateCompatibleDC(compatible)) {}
    ~CMemoryDC() {
        if (m_dc && m_previous)
            ::SelectObject(m_dc.Get(), m_previous);
    }
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;
    HDC Get() const { return m_dc.Get(); }
    void Select(HGDIOBJ object) {
        HGDIOBJ old = ::SelectObject(m_dc.Get(), object);
        if (!m_previous)
            m_previous = old;
    }

private:
    UniqueMemoryDc m_dc;
    HGDIOBJ m_previous = nullptr;
};
