#include "cache/EntryFacts.h"
#include <algorithm>
#include <vector>
#include <winternl.h>

namespace {

constexpr ULONG kNameLimitBytes = 0x10000 * sizeof(wchar_t);

// The handle's object name. GetFinalPathNameByHandleW is not used: Wine's fails for paths
// past MAX_PATH. Nor is the volume's serial number read, which costs Wine a round trip to
// its mount manager for every file; the object name carries the volume.
bool ReadObjectName(HANDLE handle, std::wstring* name) {
    ULONG bytes = sizeof(OBJECT_NAME_INFORMATION) + MAX_PATH * sizeof(wchar_t);
    std::vector<ULONG_PTR> buffer;
    for (;;) {
        buffer.resize(bytes / sizeof(ULONG_PTR) + 1);
        const auto size = static_cast<ULONG>(buffer.size() * sizeof(ULONG_PTR));
        ULONG needed = 0;
        const NTSTATUS status =
            ::NtQueryObject(handle, ObjectNameInformation, buffer.data(), size, &needed);
        if (status >= 0) {
            const auto* info = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer.data());
            name->assign(info->Name.Buffer, info->Name.Length / sizeof(wchar_t));
            return !name->empty();
        }
        // Too small a buffer comes back with the size needed; doubling covers a system that
        // leaves it out.
        if (bytes >= kNameLimitBytes)
            return false;
        bytes = std::max(needed, 2 * bytes);
    }
}

} // namespace

bool IsSamePath(const wchar_t* a, size_t aLength, const wchar_t* b, size_t bLength) {
    return ::CompareStringOrdinal(a, static_cast<int>(aLength), b, static_cast<int>(bLength),
                                  TRUE) == CSTR_EQUAL;
}

bool EntryFacts::IsSameOrAbove(const EntryFacts& other) const {
    if (path.empty() || other.path.size() < path.size() ||
        !IsSamePath(path.c_str(), path.size(), other.path.c_str(), path.size()))
        return false;
    return other.path.size() == path.size() || IsVolumeRoot() || other.path[path.size()] == L'\\';
}

bool ReadEntryFacts(HANDLE handle, EntryFacts* facts) {
    FILE_ATTRIBUTE_TAG_INFO tag;
    if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof(tag)))
        return false;
    facts->attributes = tag.FileAttributes;
    return ReadObjectName(handle, &facts->path);
}
