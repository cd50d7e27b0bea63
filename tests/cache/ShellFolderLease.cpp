#include "tests/cache/ShellFolderLease.h"
#include "cache/UniqueUrlCacheFind.h"
#include <vector>

namespace {

const wchar_t kShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t kSavedFolders[] = L"Software\\Quillmoor\\CacheTests\\SavedShellFolders";
const wchar_t* const kNames[] = {L"Cookies", L"Cache", L"Personal"};

// Copies one value as it is, type included; a value missing at `from` is removed at `to`.
void CopyValue(HKEY from, HKEY to, const wchar_t* name) {
    DWORD type = 0;
    DWORD bytes = 0;
    if (::RegQueryValueExW(from, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) {
        ::RegDeleteValueW(to, name);
        return;
    }
    std::vector<BYTE> data(bytes);
    ::RegQueryValueExW(from, name, nullptr, &type, data.data(), &bytes);
    ::RegSetValueExW(to, name, 0, type, data.data(), bytes);
}

void SetPath(HKEY key, const wchar_t* name, const std::wstring& path) {
    ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                     static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
}

UniqueRegKey CreateKey(const wchar_t* path, DWORD* disposition) {
    HKEY key = nullptr;
    ::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      nullptr, &key, disposition);
    return UniqueRegKey(key);
}

} // namespace

// WinINet binds its cache containers to the folders of the moment it starts, so it is
// started before the folders move: its own index files stay where they were.
ShellFolderLease::ShellFolderLease(const Folders& folders)
    : m_mutex(::CreateMutexW(nullptr, FALSE, L"Quillmoor.CacheTests.Prefix")) {
    ::WaitForSingleObject(m_mutex.Get(), INFINITE);
    DWORD size = 0;
    const UniqueUrlCacheFind started(::FindFirstUrlCacheEntryW(nullptr, nullptr, &size));
    DWORD disposition = 0;
    m_folders = CreateKey(kShellFolders, &disposition);
    m_saved = CreateKey(kSavedFolders, &disposition);
    for (const wchar_t* name : kNames) {
        if (disposition == REG_CREATED_NEW_KEY)
            CopyValue(m_folders.Get(), m_saved.Get(), name);
        else
            CopyValue(m_saved.Get(), m_folders.Get(), name);
    }
    for (const auto& [name, path] : folders)
        SetPath(m_folders.Get(), name, path);
}

ShellFolderLease::~ShellFolderLease() {
    for (const wchar_t* name : kNames)
        CopyValue(m_saved.Get(), m_folders.Get(), name);
    m_saved.Reset();
    ::RegDeleteKeyW(HKEY_CURRENT_USER, kSavedFolders);
    ::ReleaseMutex(m_mutex.Get());
}
