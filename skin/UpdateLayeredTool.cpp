/*
 * GetInstance builds the one tool on first use, loading User32 and looking up the two
 * layered-window functions by name. A pointer stays null when its lookup fails, and SetAttributes
 * checks its pointer before calling.
 */
#include "skin/UpdateLayeredTool.h"
#include <new>

namespace {

UpdateLayeredTool* g_instance = nullptr;

// Through void* so the compiler accepts the cast between unrelated function types.
template <class Fn> Fn LookUp(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

} // namespace

UpdateLayeredTool::~UpdateLayeredTool() = default;

// No lock: every user runs on the user-interface thread.
UpdateLayeredTool* UpdateLayeredTool::GetInstance() {
    if (g_instance)
        return g_instance;
    // With the nothrow new, a failed allocation returns null without setting g_instance, so a
    // later call tries again.
    auto* tool = new (std::nothrow) UpdateLayeredTool;
    if (!tool)
        return nullptr;
    tool->m_hUser32.Reset(::LoadLibraryW(L"User32.DLL"));
    if (HMODULE user32 = tool->m_hUser32.Get()) {
        tool->m_pfnUpdateLayeredWindow =
            LookUp<UpdateLayeredWindowFn>(user32, "UpdateLayeredWindow");
        tool->m_pfnSetLayeredWindowAttributes =
            LookUp<SetLayeredWindowAttributesFn>(user32, "SetLayeredWindowAttributes");
    }
    // g_instance is set even when User32 or a function is missing, so the lookups run only once.
    g_instance = tool;
    return g_instance;
}

void UpdateLayeredTool::MakeLayered(HWND hwnd) {
    const LONG exStyle = ::GetWindowLongW(hwnd, GWL_EXSTYLE);
    if (!(exStyle & WS_EX_LAYERED))
        ::SetWindowLongW(hwnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
}

bool UpdateLayeredTool::SetAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) const {
    if (!m_pfnSetLayeredWindowAttributes)
        return false;
    return m_pfnSetLayeredWindowAttributes(hwnd, key, alpha, flags) != FALSE;
}
