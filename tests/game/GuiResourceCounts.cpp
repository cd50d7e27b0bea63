#include "tests/game/GuiResourceCounts.h"
#include <windows.h>
#include <winternl.h>

namespace {

// Wine answers GetGuiResources with 0 but keeps, like Windows, a table of the process's
// GDI handles behind the process environment block (64-bit layout: the table pointer at
// 0xF8, entries of 24 bytes); a live entry points at its object.
long CountGdiHandleTable() {
    static_assert(sizeof(void*) == 8, "the tests are built for x64 only");
    const size_t tableOffset = 0xF8;
    const size_t entrySize = 24;
    PROCESS_BASIC_INFORMATION process{};
    if (::NtQueryInformationProcess(::GetCurrentProcess(), ProcessBasicInformation, &process,
                                    sizeof(process), nullptr) != 0)
        return -1;
    const auto* peb = reinterpret_cast<const BYTE*>(process.PebBaseAddress);
    const BYTE* table = *reinterpret_cast<const BYTE* const*>(peb + tableOffset);
    if (!table)
        return -1;
    long live = 0;
    for (size_t i = 0; i < 0x10000; ++i) {
        const BYTE* entry = table + i * entrySize;
        if (*reinterpret_cast<const UINT_PTR*>(entry) != 0)
            ++live;
    }
    return live;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<long*>(count);
    return TRUE;
}

BOOL CALLBACK CountOwnWindow(HWND hwnd, LPARAM count) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process == ::GetCurrentProcessId()) {
        ++*reinterpret_cast<long*>(count);
        ::EnumChildWindows(hwnd, &CountChild, count);
    }
    return TRUE;
}

// Wine's notification area, without a system tray on the X server, shows each icon as a
// child window of a stand-alone tray window.
BOOL CALLBACK CountTrayIconWindows(HWND hwnd, LPARAM count) {
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    if (std::wstring(name) == L"__winex11_tray_icon")
        ++*reinterpret_cast<long*>(count);
    return TRUE;
}

long CountTrayIcons() {
    HWND tray = ::FindWindowW(L"__winex11_standalone_tray", nullptr);
    if (!tray)
        return -1;
    long icons = 0;
    ::EnumChildWindows(tray, &CountTrayIconWindows, reinterpret_cast<LPARAM>(&icons));
    return icons;
}

} // namespace

GuiResourceCounts CountGuiResources() {
    GuiResourceCounts counts{};
    HANDLE self = ::GetCurrentProcess();
    counts.gdiObjects = static_cast<long>(::GetGuiResources(self, GR_GDIOBJECTS));
    if (counts.gdiObjects == 0)
        counts.gdiObjects = CountGdiHandleTable();
    counts.userObjects = static_cast<long>(::GetGuiResources(self, GR_USEROBJECTS));
    ::EnumWindows(&CountOwnWindow, reinterpret_cast<LPARAM>(&counts.windows));
    counts.trayIcons = CountTrayIcons();
    return counts;
}

std::string Describe(const GuiResourceCounts& counts) {
    return "GDI objects " + std::to_string(counts.gdiObjects) + ", USER objects " +
           std::to_string(counts.userObjects) + ", windows " + std::to_string(counts.windows) +
           ", notification icons " + std::to_string(counts.trayIcons);
}
