/*
 * Binds a WinINet URL-cache enumeration handle to UniqueHandle, so FindCloseUrlCache closes it
 * when it is dropped.
 */
#pragma once
#include "framework/Handles.h"
#include <wininet.h>

struct UrlCacheFindTraits {
    using Type = HANDLE;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { ::FindCloseUrlCache(h); }
};
using UniqueUrlCacheFind = UniqueHandle<UrlCacheFindTraits>;
