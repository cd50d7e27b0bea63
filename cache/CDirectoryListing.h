#pragma once
#include <windows.h>
#include <string_view>
#include <vector>

// The entries of a folder, read through a handle open on it, in the order the file system
// gives them ("." and ".." included). A folder renamed or swapped for a link after it was
// opened does not change what is listed: the handle stays on the folder it opened.
class CDirectoryListing {
public:
    // The handle needs list access and synchronous I/O; it must outlive the listing.
    explicit CDirectoryListing(HANDLE folder);

    // Moves to the next entry; false at the end, or when the folder cannot be read.
    bool Next();
    std::wstring_view Name() const;
    DWORD Attributes() const { return m_entry->FileAttributes; }

private:
    bool ReadBatch();

    HANDLE m_folder;
    std::vector<DWORD> m_buffer;
    const FILE_ID_BOTH_DIR_INFO* m_entry = nullptr;
    bool m_started = false;
};
