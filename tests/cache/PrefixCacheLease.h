#pragma once
#include "framework/Handles.h"
#include <string>

// One test's exclusive use of the prefix's browser cache and cache folders: other test
// processes of the same prefix wait for it, and the cookies and temporary Internet files
// folders point at the given paths until the lease ends.
class PrefixCacheLease {
public:
    PrefixCacheLease(const std::wstring& cookies, const std::wstring& cache);
    ~PrefixCacheLease();
    PrefixCacheLease(const PrefixCacheLease&) = delete;
    PrefixCacheLease& operator=(const PrefixCacheLease&) = delete;

private:
    struct SavedValue {
        const wchar_t* name;
        DWORD type = REG_NONE;
        std::wstring data;
        bool present = false;
    };
    void Redirect(SavedValue* saved, const std::wstring& path);
    void Restore(const SavedValue& saved);

    UniqueKernelHandle m_mutex;
    HKEY m_key = nullptr;
    SavedValue m_cookies{L"Cookies", REG_NONE, {}, false};
    SavedValue m_cache{L"Cache", REG_NONE, {}, false};
};
