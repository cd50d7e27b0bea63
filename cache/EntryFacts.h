#pragma once
#include <windows.h>
#include <string>

// What an open handle says of the file or folder it is open on: its attributes and its full
// name in the system's namespace, with every link on the way resolved and the volume
// included. Read from the very handle that is then used, never from a path opened again, so
// nothing can be swapped in between.
struct EntryFacts {
    DWORD attributes = 0;
    std::wstring path;

    bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    bool IsLink() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
    // A volume's root is the one folder whose name ends with a separator.
    bool IsVolumeRoot() const { return !path.empty() && path.back() == L'\\'; }
    // This entry, or a folder that holds it at any depth; letter case aside.
    bool IsSameOrAbove(const EntryFacts& other) const;
};

// False when the handle cannot tell; names of any length are read.
bool ReadEntryFacts(HANDLE handle, EntryFacts* facts);

// Same path, letter case aside, as the file system compares names.
bool IsSamePath(const wchar_t* a, size_t aLength, const wchar_t* b, size_t bLength);
