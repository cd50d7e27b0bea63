#pragma once
#include <windows.h>
#include <string>
#include <vector>

// URL-cache entries the tests make and read back, through the real WinINet cache.
struct UrlCacheItem {
    std::wstring url;
    DWORD type;
    bool IsCookie() const;
    bool IsOurs() const; // made by these tests
};

// Every entry, in the order of a NULL-pattern enumeration.
std::vector<UrlCacheItem> ListUrlCache();
std::vector<UrlCacheItem> OursOnly(const std::vector<UrlCacheItem>& items);
// A committed entry with a small local file; `headerBytes` of header text make it larger.
bool AddUrlCacheEntry(const std::wstring& name, size_t headerBytes = 0);
// Deletes every entry these tests made, so each test starts from none of them.
void RemoveOurUrlCacheEntries();
// A persistent cookie (it has an expiry), which WinINet keeps as a cookie entry.
bool AddPersistentCookie(const std::wstring& site);
