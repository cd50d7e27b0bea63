#include "skin/PngResourceSize.h"
#include "skin/PngResourceBytes.h"
#include <cstring>

namespace {

LONG BigEndian(const BYTE* p) {
    return static_cast<LONG>((static_cast<DWORD>(p[0]) << 24) | (static_cast<DWORD>(p[1]) << 16) |
                             (static_cast<DWORD>(p[2]) << 8) | static_cast<DWORD>(p[3]));
}

} // namespace

// A PNG begins with its 8-byte signature and then its header chunk: the chunk's length,
// "IHDR", the width and the height, each four bytes, most significant first.
bool PngResourceSize(HMODULE module, UINT id, SIZE* size) {
    static const BYTE signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const PngBytes png = PngResourceBytes(module, id);
    const BYTE* bytes = png.size >= 24 ? png.data : nullptr;
    if (!bytes || std::memcmp(bytes, signature, sizeof(signature)) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    const LONG width = BigEndian(bytes + 16);
    const LONG height = BigEndian(bytes + 20);
    if (width <= 0 || height <= 0)
        return false;
    *size = {width, height};
    return true;
}
