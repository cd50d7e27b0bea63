#pragma once
#include <oaidl.h>

// True when a navigation asks for the game: the address, up to its first NUL, holds
// "client=1" exactly (case-sensitive) anywhere. A variant without a string holds nothing.
bool IsGameAddress(const VARIANT* url);
