/*
 * Sends this program's own calls to DeleteUrlCacheEntryW through a recorder on their way to
 * WinINet. ImportSlot finds the function's import address slot by walking the image's import
 * descriptors. The constructor keeps the slot and its WinINet target, then points it at the static
 * Delete, which reaches the object through g_spy. The destructor points it back.
 */
#include "tests/cache/UrlCacheDeleteSpy.h"
#include <cstring>
#include <wininet.h>

namespace {

UrlCacheDeleteSpy* g_spy = nullptr;

// The import address slot of `function` from `dll` in this program's own image.
void** ImportSlot(const char* dll, const char* function) {
    auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return nullptr;
    for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         module->Name; ++module) {
        // Only descriptors of the named DLL, compared without case, that carry a name table are
        // searched, since names are read from that table.
        if (_stricmp(reinterpret_cast<const char*>(base + module->Name), dll) != 0 ||
            !module->OriginalFirstThunk)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Imports by ordinal have no name and are skipped; names and slots advance together
            // because both tables list the imports in the same order.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

} // namespace

UrlCacheDeleteSpy::UrlCacheDeleteSpy() {
    void** slot = ImportSlot("wininet.dll", "DeleteUrlCacheEntryW");
    // A second spy, or no import by name, leaves m_slot null, so IsWatching reports false and the
    // destructor restores nothing.
    if (!slot || g_spy)
        return;
    m_slot = slot;
    m_wininet = reinterpret_cast<DeleteFn>(*slot);
    g_spy = this;
    Point(&UrlCacheDeleteSpy::Delete);
}

UrlCacheDeleteSpy::~UrlCacheDeleteSpy() {
    if (!m_slot)
        return;
    Point(m_wininet);
    g_spy = nullptr;
}

void UrlCacheDeleteSpy::Point(DeleteFn to) {
    DWORD was = 0;
    ::VirtualProtect(m_slot, sizeof(*m_slot), PAGE_READWRITE, &was);
    *m_slot = reinterpret_cast<void*>(to);
    ::VirtualProtect(m_slot, sizeof(*m_slot), was, &was);
}

bool UrlCacheDeleteSpy::DeleteUnseen(const std::wstring& url) const {
    return m_wininet && m_wininet(url.c_str()) != FALSE;
}

BOOL WINAPI UrlCacheDeleteSpy::Delete(LPCWSTR url) {
    UrlCacheDeleteSpy* spy = g_spy;
    const BOOL deleted = spy->m_wininet(url);
    // The last error is saved before recording and restored after, so callers still see WinINet's
    // error, not one left by the vector or m_after.
    const DWORD error = ::GetLastError();
    spy->m_asked.emplace_back(url);
    if (spy->m_after)
        spy->m_after(url);
    ::SetLastError(error);
    return deleted;
}
