/*
 * Traits that let UniqueHandle hold a BSTR: null counts as empty, and closing calls SysFreeString.
 */
#pragma once
#include "framework/Handles.h"
#include <oleauto.h>

struct BstrTraits {
    using Type = BSTR;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { ::SysFreeString(h); }
};
using UniqueBstr = UniqueHandle<BstrTraits>;
