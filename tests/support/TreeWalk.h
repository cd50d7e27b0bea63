#pragma once
#include <windows.h>
#include <functional>
#include <string>

// Visits every entry below `folder`, depth first, with its path relative to `folder` (a
// folder's entries after the folder itself). Links are visited but never entered: the
// clean command must not reach through them, and neither does a test that counts what
// it left.
void WalkTree(
    const std::wstring& folder,
    const std::function<void(const std::wstring& relative, const WIN32_FIND_DATAW&)>& visit);
