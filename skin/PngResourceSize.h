#pragma once
#include <windows.h>

// The width and height a PNG resource (type "PNG") of `module` declares in its header,
// read without decoding anything. False when the resource is missing or does not begin
// as a PNG does.
bool PngResourceSize(HMODULE module, UINT id, SIZE* size);
