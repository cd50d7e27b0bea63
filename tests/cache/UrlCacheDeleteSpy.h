#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

// Sees every URL-cache entry this test program deletes, the purge's own deletions included:
// while the object lives, the program's import of DeleteUrlCacheEntryW leads here, and each
// call is written down and then passed on to WinINet. One spy at a time.
class UrlCacheDeleteSpy {
public:
    UrlCacheDeleteSpy();
    ~UrlCacheDeleteSpy();
    UrlCacheDeleteSpy(const UrlCacheDeleteSpy&) = delete;
    UrlCacheDeleteSpy& operator=(const UrlCacheDeleteSpy&) = delete;

    bool IsWatching() const { return m_slot != nullptr; }
    // Deletes an entry behind the purge's back: WinINet's own call, not written down.
    bool DeleteUnseen(const std::wstring& url) const;

    std::vector<std::wstring> m_asked; // every address asked for, in order
    // Runs after each deletion that was written down, with the address asked for.
    std::function<void(const std::wstring&)> m_after;

private:
    using DeleteFn = BOOL(WINAPI*)(LPCWSTR);
    static BOOL WINAPI Delete(LPCWSTR url);
    void Point(DeleteFn to);

    void** m_slot = nullptr;
    DeleteFn m_wininet = nullptr;
};
