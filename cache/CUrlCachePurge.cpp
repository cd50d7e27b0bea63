#include "cache/CUrlCachePurge.h"
#include <utility>

namespace {

// Most entries fit; one with a long address or many headers makes the buffer grow once.
constexpr DWORD kFirstBufferSize = 4096;

bool IsCookie(const INTERNET_CACHE_ENTRY_INFOW& entry) {
    return (entry.CacheEntryType & COOKIE_CACHE_ENTRY) != 0;
}

} // namespace

// operator new[] gives storage aligned for any object, so an entry can be read in place.
CUrlCachePurge::CUrlCachePurge(const std::atomic<int>& cancel)
    : m_cancel(cancel), m_buffer(new BYTE[kFirstBufferSize]), m_bufferSize(kFirstBufferSize) {}

INTERNET_CACHE_ENTRY_INFOW* CUrlCachePurge::Entry() const {
    return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(m_buffer.get());
}

bool CUrlCachePurge::GrewFor(DWORD needed) {
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= m_bufferSize)
        return false;
    m_buffer.reset(new BYTE[needed]);
    m_bufferSize = needed;
    return true;
}

UniqueUrlCacheFind CUrlCachePurge::FindFirst() {
    for (;;) {
        DWORD size = m_bufferSize;
        UniqueUrlCacheFind find(::FindFirstUrlCacheEntryW(nullptr, Entry(), &size));
        if (find || !GrewFor(size))
            return find;
    }
}

bool CUrlCachePurge::FindNext(HANDLE find) {
    for (;;) {
        DWORD size = m_bufferSize;
        if (::FindNextUrlCacheEntryW(find, Entry(), &size))
            return true;
        if (!GrewFor(size))
            return false;
    }
}

// Deleting an entry does not disturb the listing it came from, so each one goes as soon as
// it is met. The names kept are those of one pass only: what the browser adds after the
// listing has passed by stays, as it would after a second listing that had passed by too.
bool CUrlCachePurge::Delete(Kind kind) {
    std::vector<std::wstring> kept = std::move(m_keptOthers);
    m_keptOthers.clear();
    const bool keptEveryOther = std::exchange(m_keptEveryOther, false);
    if (kind == Kind::Others && keptEveryOther) {
        DeleteKept(kept);
        return true;
    }

    const UniqueUrlCacheFind find = FindFirst();
    if (!find)
        return false;
    for (;;) {
        const INTERNET_CACHE_ENTRY_INFOW& entry = *Entry();
        const bool cookie = IsCookie(entry);
        if ((kind == Kind::Cookies && cookie) || (kind == Kind::Others && !cookie))
            ::DeleteUrlCacheEntryW(entry.lpszSourceUrlName);
        else if (kind == Kind::Cookies)
            m_keptOthers.emplace_back(entry.lpszSourceUrlName);
        if (m_cancel.load())
            return true;
        if (!FindNext(find.Get()))
            break;
    }
    // Only a listing that ran to its end has kept every other entry's name.
    m_keptEveryOther = kind == Kind::Cookies && ::GetLastError() == ERROR_NO_MORE_ITEMS;
    return true;
}

// An entry deleted by someone else since the listing fails here, and the rest still go.
void CUrlCachePurge::DeleteKept(const std::vector<std::wstring>& urls) {
    for (const std::wstring& url : urls) {
        ::DeleteUrlCacheEntryW(url.c_str());
        if (m_cancel.load())
            return;
    }
}
