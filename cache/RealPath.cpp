/*
 * Resolves and compares paths: RealPath opens a path through any links, then asks that handle for
 * its final normalized drive-letter name, so two spellings of one place come back as strings
 * IsSamePath can match regardless of letter case.
 */
#include "cache/RealPath.h"
#include "framework/Handles.h"
#include <cwctype>

bool IsAbsolutePath(const wchar_t* path) {
    if (!path)
        return false;
    const bool drive =
        std::iswalpha(path[0]) && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    const bool unc = path[0] == L'\\' && path[1] == L'\\';
    return drive || unc;
}

// Opened for its attributes only, which no sharing mode of another opener refuses.
std::wstring RealPath(const std::wstring& path) {
    UniqueKernelHandle file(::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        return {};
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    std::wstring real(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file.Get(), real.data(),
                                               static_cast<DWORD>(real.size()), flags);
    // When the buffer is too small, the call returns the size needed, terminator included. For
    // example, a 300-character path gives 301, the string grows to 301, and the second call
    // returns 300.
    if (length >= real.size()) {
        real.resize(length);
        length = ::GetFinalPathNameByHandleW(file.Get(), real.data(),
                                             static_cast<DWORD>(real.size()), flags);
    }
    // Zero means the call failed, and a length that still does not fit is treated as failure too.
    if (length == 0 || length >= real.size())
        return {};
    real.resize(length);
    return real;
}

bool IsSamePath(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}
