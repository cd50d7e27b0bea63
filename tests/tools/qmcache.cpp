// qmcache: fills and reads the browser cache of the Wine prefix it runs in, for the
// whole-program tests of the launcher's clean command.
//   qmcache fill FILES   URL-cache entries, persistent cookies and FILES loose files (in
//                        nested folders) in the temporary Internet files and cookies
//                        folders, with "desktop.ini" at two depths in each
//   qmcache count        prints, of what fill made: entries=, cookies=, files= (other
//                        than desktop.ini), desktop_ini=; and folders= (1 when both
//                        special folders exist)
#include "framework/Handles.h"
#include "tests/support/TreeWalk.h"
#include "tests/support/UrlCacheContents.h"
#include <shlobj.h>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::wstring SpecialFolder(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    if (FAILED(::SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, 0, path)))
        return L"";
    return path;
}

bool WriteSmallFile(const std::wstring& path) {
    UniqueKernelHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && ::WriteFile(file.Get(), "cached", 6, &written, nullptr);
}

bool FillFolder(const std::wstring& root, int files) {
    const std::wstring top = root + L"\\qmcache";
    const std::wstring nested = top + L"\\nested";
    ::CreateDirectoryW(top.c_str(), nullptr);
    ::CreateDirectoryW(nested.c_str(), nullptr);
    bool ok = WriteSmallFile(root + L"\\desktop.ini") && WriteSmallFile(nested + L"\\desktop.ini");
    for (int i = 0; ok && i < files; ++i)
        ok = WriteSmallFile((i % 2 ? nested : top) + L"\\item" + std::to_wstring(i) + L".tmp");
    return ok;
}

struct Tally {
    long files = 0;
    long desktopIni = 0;
};

// Links are counted, never entered: the clean command must not reach through them either.
void CountTree(const std::wstring& folder, Tally* tally) {
    WalkTree(folder, [tally](const std::wstring&, const WIN32_FIND_DATAW& data) {
        const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !link)
            return;
        if (std::wcscmp(data.cFileName, L"desktop.ini") == 0)
            ++tally->desktopIni;
        else
            ++tally->files;
    });
}

// `withEntries` adds URL-cache entries and cookies too. Under Wine they can be added only
// until a purge has run while the launcher held WinINet's index: the purge takes the
// index's container folders, and Wine's WinINet does not make them again.
int Fill(int files, bool withEntries) {
    bool ok = true;
    for (int i = 0; withEntries && ok && i < 5; ++i)
        ok = AddUrlCacheEntry(L"journey" + std::to_wstring(i) + L".txt");
    for (int i = 0; withEntries && ok && i < 3; ++i)
        ok = AddPersistentCookie(L"site" + std::to_wstring(i));
    ok = ok && FillFolder(SpecialFolder(CSIDL_INTERNET_CACHE), files / 2) &&
         FillFolder(SpecialFolder(CSIDL_COOKIES), files - files / 2);
    std::printf("filled=%d\n", ok ? 1 : 0);
    return ok ? 0 : 1;
}

int Count() {
    long entries = 0;
    long cookies = 0;
    for (const UrlCacheItem& item : OursOnly(ListUrlCache()))
        ++(item.IsCookie() ? cookies : entries);
    Tally tally;
    const std::wstring cache = SpecialFolder(CSIDL_INTERNET_CACHE);
    const std::wstring cookieFolder = SpecialFolder(CSIDL_COOKIES);
    // Only what fill made: WinINet keeps its own index files open in these folders.
    for (const std::wstring& root : {cache, cookieFolder}) {
        tally.desktopIni +=
            ::GetFileAttributesW((root + L"\\desktop.ini").c_str()) != INVALID_FILE_ATTRIBUTES;
        CountTree(root + L"\\qmcache", &tally);
    }
    const bool folders = ::GetFileAttributesW(cache.c_str()) != INVALID_FILE_ATTRIBUTES &&
                         ::GetFileAttributesW(cookieFolder.c_str()) != INVALID_FILE_ATTRIBUTES;
    std::printf("entries=%ld\ncookies=%ld\nfiles=%ld\ndesktop_ini=%ld\nfolders=%d\n", entries,
                cookies, tally.files, tally.desktopIni, folders ? 1 : 0);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"fill") == 0)
        return Fill(_wtoi(argv[2]), true);
    if (argc == 3 && std::wcscmp(argv[1], L"files") == 0)
        return Fill(_wtoi(argv[2]), false);
    if (argc == 2 && std::wcscmp(argv[1], L"count") == 0)
        return Count();
    std::fprintf(stderr, "usage: qmcache fill FILES | qmcache files FILES | qmcache count\n");
    return 2;
}
