/*
 * Recursively lists a folder with the Win32 find API, calling the visitor for each entry before
 * descending into it.
 */
#include "tests/support/TreeWalk.h"
#include "framework/Handles.h"

namespace {

void Walk(const std::wstring& folder, const std::wstring& prefix,
          const std::function<void(const std::wstring&, const WIN32_FIND_DATAW&)>& visit) {
    WIN32_FIND_DATAW data;
    // The "\\*" pattern matches every name in the folder; a folder that cannot be opened
    // contributes nothing.
    UniqueFindHandle find(::FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find)
        return;
    do {
        const std::wstring name = data.cFileName;
        // The "." and ".." entries are skipped so the walk never revisits the folder itself or its
        // parent.
        if (name == L"." || name == L"..")
            continue;
        visit(prefix + name, data);
        const bool folderEntry = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // Reparse points such as junctions or symbolic links are visited above but not recursed
        // into.
        if (folderEntry && !link)
            Walk(folder + L"\\" + name, prefix + name + L"\\", visit);
    } while (::FindNextFileW(find.Get(), &data));
}

} // namespace

void WalkTree(
    const std::wstring& folder,
    const std::function<void(const std::wstring& relative, const WIN32_FIND_DATAW&)>& visit) {
    Walk(folder, L"", visit);
}
