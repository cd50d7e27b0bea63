/*
 * Adds, lists and removes WinINet URL-cache entries and cookies for tests, marking the ones the
 * tests make by a fixed host name so they can be told apart from any other cache contents.
 */
#include "tests/support/UrlCacheContents.h"
#include "cache/UniqueUrlCacheFind.h"
#include "framework/Handles.h"
#include <memory>

namespace {

// A host under the reserved ".invalid" top-level domain, which never resolves, so these entries
// cannot collide with real sites.
const wchar_t kHost[] = L"quillmoor-cache-test.invalid";

} // namespace

bool UrlCacheItem::IsCookie() const {
    return (type & COOKIE_CACHE_ENTRY) != 0;
}

bool UrlCacheItem::IsOurs() const {
    return url.find(kHost) != std::wstring::npos;
}

std::vector<UrlCacheItem> ListUrlCache() {
    std::vector<UrlCacheItem> items;
    // One 64 KiB buffer serves every entry of the enumeration, and entry points into it.
    DWORD size = 64 * 1024;
    std::unique_ptr<BYTE[]> buffer(new BYTE[size]);
    auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(buffer.get());
    UniqueUrlCacheFind find(::FindFirstUrlCacheEntryW(nullptr, entry, &size));
    if (!find)
        return items;
    do {
        items.push_back({entry->lpszSourceUrlName, entry->CacheEntryType});
        // The find calls overwrite size with the bytes they used or need, so it is reset before
        // each next call.
        size = 64 * 1024;
    } while (::FindNextUrlCacheEntryW(find.Get(), entry, &size));
    return items;
}

std::vector<UrlCacheItem> OursOnly(const std::vector<UrlCacheItem>& items) {
    std::vector<UrlCacheItem> ours;
    for (const UrlCacheItem& item : items) {
        if (item.IsOurs())
            ours.push_back(item);
    }
    return ours;
}

void RemoveOurUrlCacheEntries() {
    for (const UrlCacheItem& item : OursOnly(ListUrlCache()))
        ::DeleteUrlCacheEntryW(item.url.c_str());
}

bool AddUrlCacheEntry(const std::wstring& name, size_t headerBytes) {
    const std::wstring url = std::wstring(L"http://") + kHost + L"/" + name;
    wchar_t file[MAX_PATH];
    if (!::CreateUrlCacheEntryW(url.c_str(), 0, L"txt", file, 0))
        return false;
    {
        UniqueKernelHandle out(
            ::CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        if (!out || !::WriteFile(out.Get(), "payload", 7, &written, nullptr))
            return false;
    }
    // For headerBytes 100 the header is "X-Filler: ", 100 x characters and CRLF, 112 characters in
    // all.
    std::wstring header = L"X-Filler: " + std::wstring(headerBytes, L'x') + L"\r\n";
    // Zero FILETIMEs are passed for both the expiry time and the last-modified time.
    const FILETIME never{};
    return ::CommitUrlCacheEntryW(url.c_str(), file, never, never, NORMAL_CACHE_ENTRY,
                                  header.data(), static_cast<DWORD>(header.size()), nullptr,
                                  nullptr) != FALSE;
}

bool AddPersistentCookie(const std::wstring& site) {
    // The site becomes a subdomain of kHost, so the cookie's URL contains kHost and IsOurs accepts
    // it.
    const std::wstring url = std::wstring(L"http://") + site + L"." + kHost + L"/";
    return ::InternetSetCookieW(url.c_str(), L"session",
                                L"token=1; expires=Sat, 01-Jan-2050 00:00:00 GMT") != FALSE;
}
