/*
 * Wraps Win32 handles in move-only owners that close them on destruction. Each traits struct gives
 * a handle type, its empty value, a validity test and the release call, and the aliases at the end
 * bind UniqueHandle to each of them. Reset closes the old handle before it stores the new one, and
 * Release hands the handle over without closing it.
 */
#pragma once
#include <windows.h>
#include <utility>

// Move-only owner of one handle kind. Traits give the empty value and the release call.
template <class Traits> class UniqueHandle {
public:
    using Type = typename Traits::Type;
    UniqueHandle() = default;
    explicit UniqueHandle(Type h) : m_h(h) {}
    UniqueHandle(UniqueHandle&& o) noexcept : m_h(o.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        // A self-move keeps the handle: Release empties m_h first, so Reset finds nothing to close
        // and stores the same value back.
        Reset(o.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    Type Get() const { return m_h; }
    // Tested through the traits rather than against Empty, so a kernel handle holding
    // INVALID_HANDLE_VALUE also counts as empty.
    explicit operator bool() const { return Traits::IsValid(m_h); }
    // The caller owns the returned handle from now on.
    Type Release() { return std::exchange(m_h, Traits::Empty()); }
    void Reset(Type h = Traits::Empty()) {
        if (Traits::IsValid(m_h))
            Traits::Close(m_h);
        m_h = h;
    }

private:
    Type m_h = Traits::Empty();
};

struct KernelHandleTraits {
    using Type = HANDLE;
    static Type Empty() { return nullptr; }
    // Kernel calls report failure with either null or INVALID_HANDLE_VALUE (CreateFile uses the
    // latter), so neither value is ever closed.
    static bool IsValid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::CloseHandle(h); }
};
struct FindHandleTraits {
    using Type = HANDLE;
    // FindFirstFile fails with INVALID_HANDLE_VALUE, so that is the empty value here.
    static Type Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::FindClose(h); }
};
struct GdiObjectTraits {
    using Type = HGDIOBJ;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    // An object still selected into a DC should not be deleted, which is why CMemoryDC puts back
    // the original selection before its UniqueMemoryDc runs DeleteDC.
    static void Close(Type h) { ::DeleteObject(h); }
};
struct MemoryDcTraits {
    using Type = HDC;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { ::DeleteDC(h); }
};
struct ModuleTraits {
    using Type = HMODULE;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { ::FreeLibrary(h); }
};
struct MenuTraits {
    using Type = HMENU;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { ::DestroyMenu(h); }
};
struct WindowTraits {
    using Type = HWND;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    // DestroyWindow cannot destroy a window that another thread created, so this owner must be
    // reset on the creating thread.
    static void Close(Type h) { ::DestroyWindow(h); }
};
struct GlobalMemoryTraits {
    using Type = HGLOBAL;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { ::GlobalFree(h); }
};
struct HookTraits {
    using Type = HHOOK;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { ::UnhookWindowsHookEx(h); }
};

using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueFindHandle = UniqueHandle<FindHandleTraits>;
using UniqueGdiObject = UniqueHandle<GdiObjectTraits>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;
using UniqueMenu = UniqueHandle<MenuTraits>;
using UniqueGlobal = UniqueHandle<GlobalMemoryTraits>;
using UniqueWindow = UniqueHandle<WindowTraits>;
using UniqueHook = UniqueHandle<HookTraits>;
