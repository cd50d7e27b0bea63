#include "cache/CFolderWipe.h"
#include "cache/CProtectedFolders.h"
#include <cwchar>
#include <cwctype>
#include <winternl.h>

namespace {

const wchar_t kSparedName[] = L"desktop.ini";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The attributes a program may set; the others belong to the file system.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY |
                                      FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool IsDotEntry(std::wstring_view name) {
    return name == L"." || name == L"..";
}

// A name with a separator in it (Wine lists Unix names as they are) would reach another
// entry than the one listed.
bool IsPlainName(std::wstring_view name) {
    return !name.empty() && name.find_first_of(L"\\/") == std::wstring_view::npos &&
           name.size() * sizeof(wchar_t) < 0x10000;
}

const wchar_t kLongPrefix[] = L"\\\\?\\";
const wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";

// The long form of a full path, so that no length limit applies to it.
std::wstring ExtendedLengthPath(const wchar_t* path) {
    const DWORD length = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (!length)
        return {};
    std::wstring full(length, L'\0');
    full.resize(::GetFullPathNameW(path, length, full.data(), nullptr));
    if (full.rfind(kLongPrefix, 0) == 0)
        return full;
    if (full.rfind(L"\\\\", 0) == 0)
        return kLongUncPrefix + full.substr(2);
    return kLongPrefix + full;
}

// "X:\" or "\\server\share" in their long forms: a drive's root by the very path given,
// whatever folder the drive stands for.
bool IsDriveRoot(const std::wstring& longPath) {
    std::wstring rest;
    if (longPath.rfind(kLongUncPrefix, 0) == 0) {
        rest = longPath.substr(wcslen(kLongUncPrefix));
        const size_t server = rest.find(L'\\');
        const size_t share = server == std::wstring::npos ? server : rest.find(L'\\', server + 1);
        return share == std::wstring::npos || share + 1 == rest.size();
    }
    rest = longPath.substr(wcslen(kLongPrefix));
    return rest.size() <= 3 && rest.size() >= 2 && rest[1] == L':';
}

// Relative to the folder's handle, so that on Windows nothing above the entry is looked up
// again, and the entry itself opens even when it is a link, never what the link leads to.
// Wine follows links whatever is asked; what was opened is then checked by the caller.
UniqueKernelHandle OpenInFolder(HANDLE folder, std::wstring_view name, bool asFolder) {
    const auto bytes = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    UNICODE_STRING relative{bytes, bytes, const_cast<PWSTR>(name.data())};
    OBJECT_ATTRIBUTES object;
    InitializeObjectAttributes(&object, &relative, OBJ_CASE_INSENSITIVE, folder, nullptr);
    const ACCESS_MASK access = DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE |
                               (asFolder ? FILE_LIST_DIRECTORY : 0);
    const ULONG options = FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT |
                          FILE_SYNCHRONOUS_IO_NONALERT |
                          (asFolder ? FILE_DIRECTORY_FILE : FILE_NON_DIRECTORY_FILE);
    IO_STATUS_BLOCK io{};
    HANDLE entry = nullptr;
    const NTSTATUS status = ::NtCreateFile(&entry, access, &object, &io, nullptr, 0, kShareAll,
                                           FILE_OPEN, options, nullptr, 0);
    return UniqueKernelHandle(status >= 0 ? entry : nullptr);
}

void ClearReadOnly(HANDLE entry, DWORD attributes) {
    if (!(attributes & FILE_ATTRIBUTE_READONLY))
        return;
    FILE_BASIC_INFO basic{}; // times of zero are left as they are
    basic.FileAttributes = attributes & kSettableAttributes;
    if (!basic.FileAttributes)
        basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    ::SetFileInformationByHandle(entry, FileBasicInfo, &basic, sizeof(basic));
}

// The entry goes when its last handle closes; a folder that is not empty refuses.
void MarkForDeletion(HANDLE entry) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    ::SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof(disposition));
}

} // namespace

bool IsAbsolutePath(const wchar_t* path) {
    if (!path)
        return false;
    const bool drive =
        std::iswalpha(path[0]) && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    const bool unc = path[0] == L'\\' && path[1] == L'\\';
    return drive || unc;
}

// The folder itself is taken as it really is, through any link that leads to it: a cache
// folder may be redirected on purpose. What it turns out to be decides whether it may be
// wiped at all.
bool CFolderWipe::Wipe(const wchar_t* folder) {
    if (!IsAbsolutePath(folder))
        return false;
    const std::wstring path = ExtendedLengthPath(folder);
    if (path.empty() || IsDriveRoot(path))
        return false;
    UniqueKernelHandle top(
        ::CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                      kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    EntryFacts facts;
    if (!top || !ReadEntryFacts(top.Get(), &facts) || !facts.IsFolder())
        return false;
    if (CProtectedFolders().Covers(facts))
        return false;
    return WipeContents(std::move(top), facts);
}

// Depth first without recursion: a chain of nested folders as deep as paths allow must
// not exhaust the worker's stack. False when the top folder could not be listed at all.
bool CFolderWipe::WipeContents(UniqueKernelHandle top, const EntryFacts& facts) {
    m_path = facts.path;
    const HANDLE handle = top.Get();
    m_levels.push_back(Level{std::move(top), CDirectoryListing(handle), m_path.size(), false});
    bool listed = false;
    while (!m_levels.empty()) {
        Level& level = m_levels.back();
        const bool next = level.listing.Next();
        listed = listed || next;
        if (!next) {
            Leave();
        } else if (UniqueKernelHandle sub = HandleEntry(level)) {
            const HANDLE subHandle = sub.Get();
            m_levels.push_back(
                Level{std::move(sub), CDirectoryListing(subHandle), m_path.size(), true});
            continue; // the sub-folder's walk ends this entry
        }
        if (m_cancel.load()) {
            while (!m_levels.empty())
                Leave();
        }
    }
    return listed;
}

UniqueKernelHandle CFolderWipe::HandleEntry(const Level& level) {
    const std::wstring_view name = level.listing.Name();
    const DWORD listed = level.listing.Attributes();
    if (IsDotEntry(name) || name == kSparedName || !IsPlainName(name) ||
        (listed & FILE_ATTRIBUTE_REPARSE_POINT))
        return {};
    const bool asFolder = (listed & FILE_ATTRIBUTE_DIRECTORY) != 0;
    UniqueKernelHandle entry = OpenInFolder(level.folder.Get(), name, asFolder);
    EntryFacts facts;
    if (!entry || !OpensAsItsOwnEntry(entry.Get(), name, &facts))
        return {};
    ClearReadOnly(entry.Get(), facts.attributes);
    if (facts.IsFolder())
        return entry; // m_path now names it
    MarkForDeletion(entry.Get());
    return {};
}

// The handle must be on the listed entry itself: not a link (Windows opened the link as
// asked), and found exactly where the folder's name and its own put it. Wine opens what
// a link leads to, or what a folder swapped in after the listing leads to, and that lies
// elsewhere. On success a folder's path is left in m_path for its own walk.
bool CFolderWipe::OpensAsItsOwnEntry(HANDLE entry, std::wstring_view name, EntryFacts* facts) {
    if (!ReadEntryFacts(entry, facts) || facts->IsLink())
        return false;
    const size_t parentLength = m_path.size();
    if (m_path.back() != L'\\')
        m_path.push_back(L'\\');
    m_path.append(name);
    const bool same =
        IsSamePath(facts->path.c_str(), facts->path.size(), m_path.c_str(), m_path.size());
    if (!same || !facts->IsFolder())
        m_path.resize(parentLength);
    return same;
}

// A sub-folder is asked to go once its walk ends; if anything stayed in it, it stays too.
void CFolderWipe::Leave() {
    Level& level = m_levels.back();
    if (level.remove)
        MarkForDeletion(level.folder.Get());
    m_levels.pop_back();
    if (!m_levels.empty())
        m_path.resize(m_levels.back().pathLength);
}
