#include "cache/CProtectedFolders.h"
#include "framework/Handles.h"
#include <knownfolders.h>
#include <shlobj.h>

namespace {

const KNOWNFOLDERID* const kKnownFolders[] = {
    &FOLDERID_Profile,      &FOLDERID_Desktop,         &FOLDERID_Documents,
    &FOLDERID_Pictures,     &FOLDERID_Music,           &FOLDERID_Videos,
    &FOLDERID_Downloads,    &FOLDERID_SavedGames,      &FOLDERID_RoamingAppData,
    &FOLDERID_LocalAppData, &FOLDERID_LocalAppDataLow, &FOLDERID_ProgramData,
    &FOLDERID_Windows,      &FOLDERID_System,          &FOLDERID_SystemX86,
    &FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86, &FOLDERID_Public,
};

struct CoTaskMemTraits {
    using Type = PWSTR;
    static Type Empty() { return nullptr; }
    static bool IsValid(Type p) { return p != nullptr; }
    static void Close(Type p) { ::CoTaskMemFree(p); }
};
using UniqueCoTaskString = UniqueHandle<CoTaskMemTraits>;

// Opened the way the purge opens a cache folder, following links, so that both sides of
// the comparison are where the links lead.
bool ReadFolder(const wchar_t* path, EntryFacts* facts) {
    const UniqueKernelHandle folder(::CreateFileW(
        path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return folder && ReadEntryFacts(folder.Get(), facts);
}

bool ReadKnownFolder(const KNOWNFOLDERID& id, EntryFacts* facts) {
    PWSTR raw = nullptr;
    const HRESULT hr = ::SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &raw);
    const UniqueCoTaskString path(raw);
    return SUCCEEDED(hr) && path && ReadFolder(path.Get(), facts);
}

// A drive letter may stand for a folder of another drive (subst, or Wine's own drive
// mapping), whose root is then that folder. Network drives are left to the check of the
// path as given: asking one that went away can take long. No media prompt is shown. Every
// letter is asked: Wine's list of drives may lag behind a drive mapped a moment ago.
void AddDriveRoots(std::vector<EntryFacts>* folders) {
    DWORD previous = 0;
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        const wchar_t root[] = {letter, L':', L'\\', L'\0'};
        const UINT type = ::GetDriveTypeW(root);
        EntryFacts facts;
        if ((type == DRIVE_FIXED || type == DRIVE_REMOVABLE || type == DRIVE_RAMDISK) &&
            ReadFolder(root, &facts))
            folders->push_back(std::move(facts));
    }
    ::SetThreadErrorMode(previous, nullptr);
}

} // namespace

// A folder that does not exist holds nothing to lose and is left out.
CProtectedFolders::CProtectedFolders() {
    for (const KNOWNFOLDERID* id : kKnownFolders) {
        EntryFacts facts;
        if (ReadKnownFolder(*id, &facts))
            m_folders.push_back(std::move(facts));
    }
    AddDriveRoots(&m_folders);
}

bool CProtectedFolders::Covers(const EntryFacts& folder) const {
    if (folder.IsVolumeRoot())
        return true;
    for (const EntryFacts& known : m_folders) {
        if (folder.IsSameOrAbove(known))
            return true;
    }
    return false;
}
