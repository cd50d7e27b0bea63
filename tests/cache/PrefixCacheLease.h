#pragma once
#include "framework/Handles.h"
#include <string>

struct RegKeyTraits {
    using Type = HKEY;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { ::RegCloseKey(h); }
};
using UniqueRegKey = UniqueHandle<RegKeyTraits>;

// One test's exclusive use of the prefix's browser cache and cache folders: other test
// processes of the same prefix wait for it, and the cookies and temporary Internet files
// folders point at the given paths until the lease ends. The prefix's own settings are
// kept aside in the registry meanwhile, so that a test killed halfway does not leave the
// prefix pointing at its folders: the next lease puts them back first.
class PrefixCacheLease {
public:
    PrefixCacheLease(const std::wstring& cookies, const std::wstring& cache);
    ~PrefixCacheLease();
    PrefixCacheLease(const PrefixCacheLease&) = delete;
    PrefixCacheLease& operator=(const PrefixCacheLease&) = delete;

private:
    UniqueKernelHandle m_mutex;
    UniqueRegKey m_folders;
    UniqueRegKey m_saved;
};
