/*
 * Holds a named mutex for the object's lifetime, so only one lease at a time redirects two values
 * under the current user's User Shell Folders key. The constructor starts WinINet's cache, opens
 * the key and points both values at the given paths. The destructor writes back or deletes what it
 * found, then releases the mutex.
 */
#include "tests/cache/PrefixCacheLease.h"
#include "cache/UniqueUrlCacheFind.h"

namespace {

const wchar_t kShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

} // namespace

// WinINet binds its cache containers to the folders of the moment it first starts, so it
// is started before the folders move: its own index files stay where they were.
PrefixCacheLease::PrefixCacheLease(const std::wstring& cookies, const std::wstring& cache)
    : m_mutex(::CreateMutexW(nullptr, FALSE, L"Quillmoor.CacheTests.Prefix")) {
    ::WaitForSingleObject(m_mutex.Get(), INFINITE);
    DWORD size = 0;
    // The null buffer and zero size ask for no entry: the call is made only so that WinINet starts
    // now.
    const UniqueUrlCacheFind started(::FindFirstUrlCacheEntryW(nullptr, nullptr, &size));
    ::RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &m_key);
    Redirect(&m_cookies, cookies);
    Redirect(&m_cache, cache);
}

PrefixCacheLease::~PrefixCacheLease() {
    Restore(m_cookies);
    Restore(m_cache);
    if (m_key)
        ::RegCloseKey(m_key);
    ::ReleaseMutex(m_mutex.Get());
}

void PrefixCacheLease::Redirect(SavedValue* saved, const std::wstring& path) {
    wchar_t data[1024] = {};
    // One character is held back so the copy always ends in a null, even when the stored value has
    // none: at most 2046 of the 2048 bytes are read.
    DWORD bytes = sizeof(data) - sizeof(wchar_t);
    // The original type is kept so Restore writes it back as found; a failed query leaves data
    // empty.
    saved->present = ::RegQueryValueExW(m_key, saved->name, nullptr, &saved->type,
                                        reinterpret_cast<BYTE*>(data), &bytes) == ERROR_SUCCESS;
    saved->data = data;
    ::RegSetValueExW(m_key, saved->name, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                     static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
}

void PrefixCacheLease::Restore(const SavedValue& saved) {
    // A value that did not exist before the lease is deleted rather than written back empty.
    if (!saved.present) {
        ::RegDeleteValueW(m_key, saved.name);
        return;
    }
    ::RegSetValueExW(m_key, saved.name, 0, saved.type,
                     reinterpret_cast<const BYTE*>(saved.data.c_str()),
                     static_cast<DWORD>((saved.data.size() + 1) * sizeof(wchar_t)));
}
