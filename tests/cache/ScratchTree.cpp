/*
 * Makes a uniquely named folder under the temporary path and offers ways to fill it and read it
 * back. Filling is done either by Windows calls or by shell scripts run on the Unix side of the
 * Wine host, and reading is done by name or by listing. Relative names are joined to the root by
 * Path and given the long form by LongPath. Scripts report through mark files they leave in the
 * root, and the destructor removes the whole tree from the Unix side.
 */
#include "tests/cache/ScratchTree.h"
#include "framework/Handles.h"
#include "tests/cache/WineHost.h"
#include "tests/support/TreeWalk.h"
#include <gtest/gtest.h>

namespace {

const wchar_t kMarker[] = L"quillmoor-cache-test-";

} // namespace

ScratchTree::ScratchTree() {
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    // The per-process serial keeps apart two trees made in the same tick; a root reads like
    // ...\quillmoor-cache-test-4120-98765-2.
    static int serial = 0;
    m_root = std::wstring(temp) + kMarker + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(++serial);
    EXPECT_TRUE(::CreateDirectoryW(m_root.c_str(), nullptr)) << "cannot make " << m_root;
}

// rm never follows a link; chmod gives back the write permission that read-only entries
// took away, so that rm may empty every folder.
ScratchTree::~ScratchTree() {
    const std::wstring unix = QuotedUnixPath(m_root);
    // rm -rf runs only on a path that still carries the marker, so an empty or unexpected
    // translation removes nothing else.
    if (unix.find(kMarker) == std::wstring::npos)
        return;
    if (StartUnixCommand(L"/bin/sh -c \"chmod -R u+w " + unix + L"; rm -rf " + unix + L"\"")) {
        EXPECT_TRUE(WaitForPath(m_root, false, 30000)) << m_root;
    }
}

std::wstring ScratchTree::UnixPath(const std::wstring& relative) const {
    return QuotedUnixPath(Path(relative));
}

void ScratchTree::AddFolder(const std::wstring& relative, DWORD attributes) const {
    const std::wstring path = LongPath(relative);
    ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr)) << relative;
    if (attributes)
        ::SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_DIRECTORY);
}

void ScratchTree::AddFile(const std::wstring& relative, DWORD attributes) const {
    const std::wstring path = LongPath(relative);
    // CREATE_NEW fails on an existing name, so the assertion catches a duplicate.
    UniqueKernelHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << relative << " error " << ::GetLastError();
    DWORD written = 0;
    ::WriteFile(file.Get(), "cached", 6, &written, nullptr);
    // The handle closes before the attributes are set, so a read-only attribute cannot get in the
    // way of the write.
    file.Reset();
    if (attributes)
        ::SetFileAttributesW(path.c_str(), attributes);
}

// The bulk layout's names, for AddBulk and the count; AddBulkByShell's script spells them
// the same way.
std::wstring ScratchTree::BulkFolder(const std::wstring& relative, int folder, bool nested) {
    return relative + L"\\bulk" + std::to_wstring(folder) + (nested ? L"\\nested" : L"");
}

std::wstring ScratchTree::BulkItem(const std::wstring& relative, int folder, bool nested,
                                   int item) {
    // For example (L"a", 2, true, 5) gives a\bulk2\nested\item5.tmp.
    return BulkFolder(relative, folder, nested) + L"\\item" + std::to_wstring(item) + L".tmp";
}

void ScratchTree::AddBulk(const std::wstring& relative, int folders, int files) const {
    // Makes 2 * folders folders and 2 * folders * files files: 3 folders of 4 files give 6 folders
    // and 24 files.
    for (int f = 0; f < folders; ++f) {
        AddFolder(BulkFolder(relative, f, false));
        AddFolder(BulkFolder(relative, f, true));
        for (int i = 0; i < files; ++i) {
            AddFile(BulkItem(relative, f, false, i));
            AddFile(BulkItem(relative, f, true, i));
        }
    }
}

void ScratchTree::AddBulkByShell(const std::wstring& relative, int folders, int files) const {
    const std::wstring unix = UnixPath(relative);
    ASSERT_FALSE(unix.empty()) << relative;
    // seq counts from 0 to files - 1 inclusive, giving the same item names as BulkItem; a failing
    // step exits with 1 so the script reports failure.
    const std::wstring last = std::to_wstring(files - 1);
    ASSERT_TRUE(
        RunUnixScript(L"cd " + unix + L" && for f in $(seq 0 " + std::to_wstring(folders - 1) +
                      L"); do mkdir -p bulk$f/nested && (cd bulk$f && seq -f item%g.tmp 0 " + last +
                      L" | xargs touch && cd nested && seq -f item%g.tmp 0 " + last +
                      L" | xargs touch) || exit 1; done"))
        << relative;
}

// Wine gives no handle on a Unix process, so the script leaves a mark of its own: one
// name when it succeeded, another when it failed. The script goes inside double quotes:
// it must not hold any.
bool ScratchTree::RunUnixScript(const std::wstring& script) const {
    static int serial = 0;
    // A fresh mark for each call keeps one script's result from being read as another's.
    const std::wstring mark = L"script-" + std::to_wstring(++serial);
    const std::wstring root = UnixPath(L"");
    // A double quote inside the script would end the quoted command early, so such a script is
    // refused.
    if (root.empty() || script.find(L'"') != std::wstring::npos)
        return false;
    if (!StartUnixCommand(L"/bin/sh -c \"cd " + root + L" && if (" + script + L"); then touch " +
                          mark + L".ok; else touch " + mark + L".failed; fi\""))
        return false;
    const ULONGLONG deadline = ::GetTickCount64() + 60000;
    // Polls every 10 ms for either mark for at most 60 seconds; a timeout leaves no .ok mark and
    // counts as failure.
    while (!Exists(mark + L".ok") && !Exists(mark + L".failed") && ::GetTickCount64() < deadline)
        ::Sleep(10);
    // Deleting the .ok mark both reads the result and clears it; the .failed mark is deleted too,
    // so neither shows in later listings.
    const bool ok = ::DeleteFileW(Path(mark + L".ok").c_str()) != 0;
    ::DeleteFileW(Path(mark + L".failed").c_str());
    return ok;
}

size_t ScratchTree::CountBulk(const std::wstring& relative, int folders, int files) const {
    size_t count = 0;
    for (int f = 0; f < folders; ++f) {
        for (int i = 0; i < files; ++i) {
            // Each bool adds 0 or 1.
            count += Exists(BulkItem(relative, f, false, i));
            count += Exists(BulkItem(relative, f, true, i));
        }
    }
    return count;
}

bool ScratchTree::Exists(const std::wstring& relative) const {
    return Attributes(relative) != INVALID_FILE_ATTRIBUTES;
}

DWORD ScratchTree::Attributes(const std::wstring& relative) const {
    return ::GetFileAttributesW(LongPath(relative).c_str());
}

std::set<std::wstring> ScratchTree::List(const std::wstring& relative) const {
    std::set<std::wstring> out;
    Collect(LongPath(relative), &out);
    return out;
}

size_t ScratchTree::CountFiles(const std::wstring& relative) const {
    size_t count = 0;
    for (const std::wstring& entry : List(relative))
        count += entry.back() != L'\\';
    return count;
}

void ScratchTree::Collect(const std::wstring& folder, std::set<std::wstring>* out) const {
    WalkTree(folder, [&](const std::wstring& relative, const WIN32_FIND_DATAW& data) {
        const bool folderEntry = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        out->insert(relative + (folderEntry ? L"\\" : L""));
    });
}
