#pragma once
#include <windows.h>
#include <set>
#include <string>

// A folder of the test's own under the temporary folder, and ways to fill and read it.
// It goes with everything in it when the object goes; links in it are removed, never
// followed.
class ScratchTree {
public:
    ScratchTree();
    ~ScratchTree();
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    const std::wstring& Root() const { return m_root; }
    std::wstring Path(const std::wstring& relative) const {
        return relative.empty() ? m_root : m_root + L"\\" + relative;
    }
    // The same in the long form, which no path length limit applies to.
    std::wstring LongPath(const std::wstring& relative) const {
        return L"\\\\?\\" + Path(relative);
    }
    // The Unix path of an entry, quoted for a shell.
    std::wstring UnixPath(const std::wstring& relative) const;

    void AddFolder(const std::wstring& relative, DWORD attributes = 0) const;
    void AddFile(const std::wstring& relative, DWORD attributes = 0) const;
    // `folders` sub-folders under `relative`, each with `files` files and a nested folder
    // holding as many again.
    void AddBulk(const std::wstring& relative, int folders, int files) const;
    // The same layout made by the host's shell in one go: tens of thousands of files in
    // about a second, where AddBulk makes a few thousand.
    void AddBulkByShell(const std::wstring& relative, int folders, int files) const;
    // Runs a shell script in the tree's root on the Unix side, waits for it and tells
    // whether it succeeded: links, names Windows cannot make, and large layouts quickly.
    bool RunUnixScript(const std::wstring& script) const;
    // How many of AddBulk's files are still there, found by name rather than by listing:
    // a listing taken while another thread deletes can skip entries under Wine.
    size_t CountBulk(const std::wstring& relative, int folders, int files) const;

    bool Exists(const std::wstring& relative) const;
    DWORD Attributes(const std::wstring& relative) const;
    // Every entry below `relative`, as paths relative to it; folders end with a backslash.
    // Links are listed, not entered. Names are as listed, so a Unix name holding a
    // backslash shows as if it were a path.
    std::set<std::wstring> List(const std::wstring& relative) const;
    size_t CountFiles(const std::wstring& relative) const;

private:
    static std::wstring BulkFolder(const std::wstring& relative, int folder, bool nested);
    static std::wstring BulkItem(const std::wstring& relative, int folder, bool nested, int item);
    void Collect(const std::wstring& folder, std::set<std::wstring>* out) const;

    std::wstring m_root;
};
