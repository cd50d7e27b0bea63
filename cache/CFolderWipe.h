#pragma once
#include "cache/CDirectoryListing.h"
#include "cache/EntryFacts.h"
#include "framework/Handles.h"
#include <atomic>
#include <string>
#include <vector>

// Deletes everything inside a folder but the entries named exactly "desktop.ini", depth
// first, and leaves the folder itself. Only what really lies inside it is touched: every
// entry is opened through its folder's handle without following a link, checked through
// that handle, and deleted through it. Links are left where they are and what they lead
// to is never touched.
class CFolderWipe {
public:
    // `cancel` is polled after every entry: once raised, the walk stops after the entry at
    // hand and each folder it was in is removed only if that left it empty.
    explicit CFolderWipe(const std::atomic<int>& cancel) : m_cancel(cancel) {}

    // False when the folder cannot be opened or listed, or is one that must never be wiped
    // (a volume's root, or the user's profile or a well-known folder, or above one).
    bool Wipe(const wchar_t* folder);

private:
    // One folder being emptied. The top one stays; the others go once empty.
    struct Level {
        UniqueKernelHandle folder;
        CDirectoryListing listing;
        size_t pathLength;
        bool remove;
    };

    bool WipeContents(UniqueKernelHandle top, const EntryFacts& facts);
    // The entry at hand of the deepest level: a sub-folder, opened and checked, comes back
    // to be walked; a file is deleted here.
    UniqueKernelHandle HandleEntry(const Level& level);
    bool OpensAsItsOwnEntry(HANDLE entry, std::wstring_view name, EntryFacts* facts);
    void Leave();

    const std::atomic<int>& m_cancel;
    std::vector<Level> m_levels;
    std::wstring m_path; // the deepest level's full name
};

// A drive path ("C:\...") or a UNC path: never resolved against a current directory.
bool IsAbsolutePath(const wchar_t* path);
