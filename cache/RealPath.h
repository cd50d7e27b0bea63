#pragma once
#include <string>

// A drive path ("C:\...") or a UNC path: never resolved against a current directory.
bool IsAbsolutePath(const wchar_t* path);
// The full path of what opening `path` really reaches, every link resolved; empty when
// it cannot be opened or told.
std::wstring RealPath(const std::wstring& path);
// Same path, letter case aside.
bool IsSamePath(const std::wstring& a, const std::wstring& b);
