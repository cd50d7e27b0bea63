#pragma once
#include "cache/UniqueUrlCacheFind.h"
#include <atomic>
#include <memory>
#include <string>
#include <vector>

// Deletes the current user's URL-cache entries of one kind: cookie entries, or every other
// entry. Every cookie entry must be gone before any other goes, and a listing of the cache
// costs about as much as deleting what it lists; so the cookie pass lists the whole cache
// once, deletes each cookie entry as it meets it and keeps the other entries' names, and
// the pass for the others that follows deletes those names without listing again.
class CUrlCachePurge {
public:
    enum class Kind { Cookies, Others, Neither };

    // `cancel` is polled after every entry: once raised, the pass stops after the entry at
    // hand.
    explicit CUrlCachePurge(const std::atomic<int>& cancel);

    // The cookie pass and the pass for the others, or a listing that deletes nothing. The
    // others' pass deletes the names the cookie pass before it kept, if that one went
    // through the whole cache, and lists the cache itself otherwise. False when a listing
    // was needed and the cache could not be listed.
    bool Delete(Kind kind);

private:
    INTERNET_CACHE_ENTRY_INFOW* Entry() const;
    // The first or the next entry into the buffer, which grows when WinINet asks for more;
    // the listing stays on an entry it could not hand over.
    UniqueUrlCacheFind FindFirst();
    bool FindNext(HANDLE find);
    // True when WinINet asked for a larger buffer than the one it was given, now grown.
    bool GrewFor(DWORD needed);
    void DeleteKept(const std::vector<std::wstring>& urls);

    const std::atomic<int>& m_cancel;
    std::unique_ptr<BYTE[]> m_buffer;
    DWORD m_bufferSize;
    std::vector<std::wstring> m_keptOthers;
    bool m_keptEveryOther = false; // the last cookie pass went through the whole cache
};
