#pragma once
#include "framework/Handles.h"
#include <string>
#include <utility>
#include <vector>

struct RegKeyTraits {
    using Type = HKEY;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { ::RegCloseKey(h); }
};
using UniqueRegKey = UniqueHandle<RegKeyTraits>;

// One test's exclusive use of the prefix's browser cache and shell folders: other test
// processes of the same prefix wait for it, and the named shell folders ("Cookies",
// "Cache", "Personal") point at the given paths until the lease ends. The prefix's own
// settings are kept aside in the registry meanwhile, so that a test killed halfway does not
// leave the prefix pointing at its folders: the next lease puts them back first.
class ShellFolderLease {
public:
    using Folders = std::vector<std::pair<const wchar_t*, std::wstring>>;

    explicit ShellFolderLease(const Folders& folders);
    ~ShellFolderLease();
    ShellFolderLease(const ShellFolderLease&) = delete;
    ShellFolderLease& operator=(const ShellFolderLease&) = delete;

private:
    UniqueKernelHandle m_mutex;
    UniqueRegKey m_folders;
    UniqueRegKey m_saved;
};
