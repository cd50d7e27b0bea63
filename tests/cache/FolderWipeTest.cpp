// The folder wipe on folders of the test's own. The dialog object only carries the cancel
// flag here; no window is made.
#include "cache/CCleanCacheDlg.h"
#include "cache/CFolderWipe.h"
#include "framework/Handles.h"
#include "tests/cache/FakeDrive.h"
#include "tests/cache/ScratchTree.h"
#include "tests/cache/ShellFolderLease.h"
#include "tests/cache/WineHost.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace {

using Names = std::set<std::wstring>;

class FolderWipe : public testing::Test {
protected:
    void SetUp() override {
        if (!RunningUnderWine())
            GTEST_SKIP() << "makes Unix links and deletes files; runs only under Wine";
        tree.AddFolder(L"c");
    }
    BOOL Wipe() { return dlg.DeleteFolderContents(tree.Path(L"c").c_str()); }
    static DWORD WINAPI WipeOnWorker(LPVOID self) {
        static_cast<FolderWipe*>(self)->Wipe();
        return 0;
    }

    ScratchTree tree;
    CCleanCacheDlg dlg;
};

TEST_F(FolderWipe, EmptiesEveryDepthButSparesDesktopIniAndTheFolderItself) {
    const DWORD hiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    tree.AddFile(L"c\\plain.txt");
    tree.AddFile(L"c\\readonly.txt", FILE_ATTRIBUTE_READONLY);
    tree.AddFile(L"c\\hidden.dat", hiddenSystem);
    tree.AddFile(L"c\\desktop.ini", hiddenSystem | FILE_ATTRIBUTE_READONLY);
    tree.AddFolder(L"c\\readonly", FILE_ATTRIBUTE_READONLY);
    tree.AddFile(L"c\\readonly\\inner.txt", FILE_ATTRIBUTE_READONLY);
    tree.AddFolder(L"c\\hidden", hiddenSystem);
    tree.AddFile(L"c\\hidden\\inner.txt", hiddenSystem);
    tree.AddFolder(L"c\\capital");
    tree.AddFile(L"c\\capital\\Desktop.ini");
    tree.AddFolder(L"c\\upper");
    tree.AddFile(L"c\\upper\\DESKTOP.INI");
    tree.AddFolder(L"c\\keep");
    tree.AddFile(L"c\\keep\\gone.txt");
    tree.AddFolder(L"c\\keep\\deeper");
    tree.AddFile(L"c\\keep\\deeper\\desktop.ini");
    tree.AddFile(L"c\\keep\\deeper\\gone.txt");
    tree.AddFolder(L"c\\keep\\deeper\\empty");
    tree.AddBulk(L"c", 3, 5);

    EXPECT_TRUE(Wipe());
    EXPECT_EQ(tree.List(L"c"),
              (Names{L"desktop.ini", L"keep\\", L"keep\\deeper\\", L"keep\\deeper\\desktop.ini"}));
    EXPECT_TRUE(tree.Attributes(L"c") & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(FolderWipe, FileHeldWithoutShareDeleteIsPassedOverAndTheRestGoes) {
    tree.AddBulk(L"c", 2, 4);
    tree.AddFile(L"c\\held.txt");
    tree.AddFile(L"c\\bulk1\\held.txt");
    UniqueKernelHandle held(::CreateFileW(tree.Path(L"c\\held.txt").c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    UniqueKernelHandle nested(::CreateFileW(tree.Path(L"c\\bulk1\\held.txt").c_str(), GENERIC_READ,
                                            FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held && nested);

    EXPECT_TRUE(Wipe());
    EXPECT_EQ(tree.List(L"c"), (Names{L"held.txt", L"bulk1\\", L"bulk1\\held.txt"}));
}

// What a link reaches lies outside the wiped folder and must come through untouched: not
// deleted, not emptied, not even made writable. The link itself is left where it is.
struct LinkCase {
    const char* name;
    const wchar_t* link;   // inside the wiped folder
    const wchar_t* target; // relative to the scratch root; null: the root of a drive
    enum { Folder, File, Nothing } reaches;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class FolderWipeLinks : public FolderWipe, public testing::WithParamInterface<LinkCase> {};

TEST_P(FolderWipeLinks, WhatALinkReachesStaysUntouched) {
    const LinkCase& c = GetParam();
    tree.AddFolder(L"outside");
    tree.AddFolder(L"outside\\empty");
    tree.AddFolder(L"outside\\full");
    tree.AddFile(L"outside\\full\\keep.txt", FILE_ATTRIBUTE_READONLY);
    tree.AddFile(L"outside\\file.txt", FILE_ATTRIBUTE_READONLY);
    for (const wchar_t* folder : {L"c\\sub", L"c\\a", L"c\\a\\b", L"c\\a\\b\\c"}) {
        tree.AddFolder(folder);
        tree.AddFile(std::wstring(folder) + L"\\gone.txt");
    }
    tree.AddFile(L"c\\gone.txt");
    const Names outsideBefore = tree.List(L"outside");
    // A drive of its own whose root is the outside folder: a link to it leads to a root.
    std::unique_ptr<FakeDrive> drive;
    if (!c.target) {
        drive = std::make_unique<FakeDrive>(tree.Path(L"outside"));
        ASSERT_TRUE(drive->IsMapped());
    }
    ASSERT_TRUE(tree.RunUnixScript(L"ln -s " + tree.UnixPath(c.target ? c.target : L"outside") +
                                   L" " + tree.UnixPath(c.link)));
    const DWORD seen = tree.Attributes(c.link);
    ASSERT_EQ(seen == INVALID_FILE_ATTRIBUTES, c.reaches == LinkCase::Nothing);
    if (c.reaches != LinkCase::Nothing) {
        ASSERT_EQ((seen & FILE_ATTRIBUTE_DIRECTORY) != 0, c.reaches == LinkCase::Folder);
    }

    EXPECT_TRUE(Wipe());
    EXPECT_EQ(tree.List(L"outside"), outsideBefore);
    EXPECT_TRUE(tree.Attributes(L"outside\\full\\keep.txt") & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(tree.Attributes(L"outside\\file.txt") & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(tree.RunUnixScript(L"test -L " + tree.UnixPath(c.link))) << "the link went";
    for (const wchar_t* file : {L"c\\gone.txt", L"c\\sub\\gone.txt", L"c\\a\\b\\c\\gone.txt"})
        EXPECT_FALSE(tree.Exists(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Links, FolderWipeLinks,
    testing::Values(
        LinkCase{"FolderWithAFile", L"c\\link", L"outside\\full", LinkCase::Folder},
        LinkCase{"EmptyFolder", L"c\\link", L"outside\\empty", LinkCase::Folder},
        LinkCase{"File", L"c\\link.txt", L"outside\\file.txt", LinkCase::File},
        LinkCase{"Dangling", L"c\\link", L"outside\\nothing-here", LinkCase::Nothing},
        LinkCase{"DriveRoot", L"c\\link", nullptr, LinkCase::Folder},
        LinkCase{"FileFromASubFolder", L"c\\sub\\link.txt", L"outside\\file.txt", LinkCase::File},
        LinkCase{"FolderFromASubFolder", L"c\\sub\\link", L"outside\\full", LinkCase::Folder},
        LinkCase{"FolderThreeDeep", L"c\\a\\b\\c\\link", L"outside\\full", LinkCase::Folder},
        LinkCase{"FileThreeDeep", L"c\\a\\b\\c\\link.txt", L"outside\\file.txt", LinkCase::File},
        LinkCase{"DanglingThreeDeep", L"c\\a\\b\\c\\link", L"outside\\nothing-here",
                 LinkCase::Nothing},
        LinkCase{"DriveRootThreeDeep", L"c\\a\\b\\c\\link", nullptr, LinkCase::Folder}),
    [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// Folders that cannot be listed, and paths that would name the current drive or
// directory, leave everything as it was.
struct BadFolderCase {
    const char* name;
    const wchar_t* folder; // relative to the scratch root, or null
    bool absolute;
};

void PrintTo(const BadFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class FolderWipeBadPaths : public FolderWipe, public testing::WithParamInterface<BadFolderCase> {};

TEST_P(FolderWipeBadPaths, ReportFalseAndTouchNothing) {
    const BadFolderCase& c = GetParam();
    tree.AddFile(L"c\\file.txt");
    tree.AddFolder(L"c\\sub");
    tree.AddFile(L"c\\sub\\inner.txt");
    const Names before = tree.List(L"");
    // A relative path would be taken from the current directory: make that the scratch root.
    wchar_t previous[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, previous);
    ::SetCurrentDirectoryW(tree.Root().c_str());
    const std::wstring path = c.folder && c.absolute ? tree.Path(c.folder) : L"";
    const wchar_t* arg = c.absolute ? path.c_str() : c.folder;

    EXPECT_FALSE(dlg.DeleteFolderContents(arg));
    ::SetCurrentDirectoryW(previous);
    EXPECT_EQ(tree.List(L""), before);
}

INSTANTIATE_TEST_SUITE_P(Paths, FolderWipeBadPaths,
                         testing::Values(BadFolderCase{"Null", nullptr, false},
                                         BadFolderCase{"Relative", L"c", false},
                                         BadFolderCase{"RelativeSubFolder", L"c\\sub", false},
                                         BadFolderCase{"Missing", L"nothing-here", true},
                                         BadFolderCase{"AFile", L"c\\file.txt", true}),
                         [](const testing::TestParamInfo<BadFolderCase>& info) {
                             return info.param.name;
                         });

TEST(FolderPath, OnlyDriveAndUncPathsCountAsAbsolute) {
    const struct {
        const wchar_t* path;
        bool absolute;
    } cases[] = {
        {L"C:\\users\\cache", true},
        {L"c:/cache", true},
        {L"\\\\server\\share", true},
        {L"", false},
        {L"\\rooted", false},
        {L"C:drive-relative", false},
        {L"cache", false},
        {L".\\cache", false},
        {L"C:", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
}

// Raised before the wipe begins, the flag lets only the first listed entry be handled;
// the file system lists "." first, so nothing goes.
TEST_F(FolderWipe, CancelRaisedBeforeStopsAfterTheFirstListedEntry) {
    tree.AddBulk(L"c", 2, 3);
    WIN32_FIND_DATAW first;
    {
        UniqueFindHandle find(::FindFirstFileW(tree.Path(L"c\\*.*").c_str(), &first));
        ASSERT_TRUE(find);
    }
    ASSERT_STREQ(first.cFileName, L".");
    const Names before = tree.List(L"c");

    dlg.m_bCancel = 1;
    EXPECT_TRUE(Wipe());
    EXPECT_EQ(tree.List(L"c"), before);
}

// Raised while the wipe runs deep in the tree, the flag is seen after the file at hand:
// at most that one file goes after it.
TEST_F(FolderWipe, CancelRaisedMidWayStopsAfterTheFileAtHand) {
    const int folders = 20, files = 40;
    tree.AddBulk(L"c", folders, files);
    const auto remaining = [&] { return tree.CountBulk(L"c", folders, files); };
    const size_t total = remaining();
    ASSERT_EQ(total, size_t(2 * folders * files));
    UniqueKernelHandle worker(::CreateThread(nullptr, 0, &WipeOnWorker, this, 0, nullptr));
    ASSERT_TRUE(worker);
    const ULONGLONG deadline = ::GetTickCount64() + 20000;
    while (remaining() > total - 50 && ::GetTickCount64() < deadline)
        ::Sleep(0);
    dlg.m_bCancel = 1;
    const size_t atCancel = remaining();
    ::WaitForSingleObject(worker.Get(), INFINITE);
    const size_t atEnd = remaining();

    ASSERT_LT(atCancel, total) << "the wipe never started";
    EXPECT_GT(atEnd, 0u) << "the wipe ran to its end";
    ASSERT_LE(atEnd, atCancel);
    EXPECT_LE(atCancel - atEnd, 1u);
}

// Paths past the old 260-character limit, and a chain of folders deeper than any cache
// has, go like any other entry, and the folders holding them with them.
TEST_F(FolderWipe, EntriesPastThePathLimitGoLikeAnyOther) {
    std::wstring folder = L"c";
    std::vector<std::wstring> files;
    for (size_t length : {265u, 306u, 347u}) {
        while (length - tree.Path(folder).size() > 80) {
            folder += L"\\" + std::wstring(40, static_cast<wchar_t>(L'a' + files.size()));
            tree.AddFolder(folder);
        }
        const size_t name = length - tree.Path(folder).size() - 1;
        files.push_back(folder + L"\\" + std::wstring(name - 4, L'f') + L".txt");
        tree.AddFile(files.back(), FILE_ATTRIBUTE_READONLY);
        ASSERT_EQ(tree.Path(files.back()).size(), length);
    }
    const std::wstring chain = L"$(printf 'd%.0s/' $(seq 300))";
    ASSERT_TRUE(
        tree.RunUnixScript(L"cd c && mkdir -p " + chain + L" && touch " + chain + L"bottom.txt"));
    ASSERT_FALSE(tree.List(L"c\\d").empty());

    EXPECT_TRUE(Wipe());
    for (const std::wstring& file : files)
        EXPECT_FALSE(tree.Exists(file)) << tree.Path(file).size() << " characters";
    EXPECT_EQ(tree.List(L"c"), Names{});
}

// Names a Unix program can give but Windows cannot: Wine lists them as they are, with a
// backslash that would make another entry's path of them.
TEST_F(FolderWipe, NamesHoldingASeparatorAreLeftAlone) {
    tree.AddFolder(L"c\\sub");
    tree.AddFile(L"c\\sub\\desktop.ini");
    tree.AddFile(L"c\\sub\\gone.txt");
    tree.AddFile(L"beside.txt");
    ASSERT_TRUE(
        tree.RunUnixScript(L"cd c && touch 'sub\\desktop.ini' '..\\beside.txt' 'gone.txt'"));
    const auto names = [&] {
        Names out;
        WIN32_FIND_DATAW data;
        UniqueFindHandle find(::FindFirstFileW((tree.LongPath(L"c") + L"\\*").c_str(), &data));
        if (find) {
            do
                out.insert(data.cFileName);
            while (::FindNextFileW(find.Get(), &data));
        }
        return out;
    };
    ASSERT_EQ(names(),
              (Names{L".", L"..", L"sub", L"sub\\desktop.ini", L"..\\beside.txt", L"gone.txt"}));

    EXPECT_TRUE(Wipe());
    EXPECT_EQ(names(), (Names{L".", L"..", L"sub", L"sub\\desktop.ini", L"..\\beside.txt"}));
    EXPECT_TRUE(tree.Exists(L"c\\sub\\desktop.ini"));
    EXPECT_FALSE(tree.Exists(L"c\\sub\\gone.txt"));
    EXPECT_TRUE(tree.Exists(L"beside.txt"));
}

std::wstring KnownFolder(const KNOWNFOLDERID& id) {
    PWSTR path = nullptr;
    if (FAILED(::SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)))
        return {};
    std::wstring out = path;
    ::CoTaskMemFree(path);
    return out;
}

// A cache folder pointed at the player's Documents, however the path reaches it, is
// refused whole. Wine links a profile's Documents to the Unix home; so does this test, to
// a home of its own. A cache folder kept inside Documents is cleaned like any other.
TEST_F(FolderWipe, AFolderOfThePlayersIsNeverWiped) {
    tree.AddFolder(L"home");
    tree.AddFile(L"home\\letter.txt");
    tree.AddFolder(L"home\\photos");
    tree.AddFile(L"home\\photos\\summer.jpg");
    tree.AddFolder(L"home\\cache");
    tree.AddFile(L"home\\cache\\page.htm");
    ASSERT_TRUE(tree.RunUnixScript(
        L"ln -s " + tree.UnixPath(L"home") + L" " + tree.UnixPath(L"Documents") + L" && ln -s " +
        tree.UnixPath(L"Documents") + L" " + tree.UnixPath(L"redirected")));
    const ShellFolderLease lease({{L"Personal", tree.Path(L"Documents")}});
    ASSERT_EQ(KnownFolder(FOLDERID_Documents), tree.Path(L"Documents"));
    const Names before = tree.List(L"home");

    for (const wchar_t* path : {L"Documents", L"home", L"redirected", L""}) {
        EXPECT_FALSE(dlg.DeleteFolderContents(tree.Path(path).c_str())) << path;
        EXPECT_EQ(tree.List(L"home"), before) << path;
    }
    EXPECT_TRUE(dlg.DeleteFolderContents(tree.Path(L"Documents\\cache").c_str()));
    EXPECT_FALSE(tree.Exists(L"home\\cache\\page.htm"));
    EXPECT_TRUE(tree.Exists(L"home\\letter.txt"));
}

// The profile, what lies above it, the system's folders and any drive's root are refused
// whole, by any path that leads to them.
TEST_F(FolderWipe, TheProfileWhatIsAboveItAndDriveRootsAreNeverWiped) {
    const std::wstring profile = KnownFolder(FOLDERID_Profile);
    ASSERT_FALSE(profile.empty());
    const std::wstring canary = profile + L"\\quillmoor-wipe-canary.txt";
    const std::wstring save = KnownFolder(FOLDERID_SavedGames) + L"\\quillmoor-save.dat";
    for (const std::wstring& file : {canary, save}) {
        UniqueKernelHandle made(
            ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(made) << file;
    }
    tree.AddFolder(L"disk");
    tree.AddFile(L"disk\\archive.zip");
    const FakeDrive drive(tree.Path(L"disk"));
    ASSERT_TRUE(drive.IsMapped());
    ASSERT_TRUE(tree.RunUnixScript(L"ln -s " + QuotedUnixPath(profile) + L" " +
                                   tree.UnixPath(L"to-profile")));

    const std::wstring refused[] = {
        profile,
        profile.substr(0, profile.rfind(L'\\')),
        tree.Path(L"to-profile"),
        KnownFolder(FOLDERID_LocalAppData),
        KnownFolder(FOLDERID_Windows),
        drive.Root(),
        tree.Path(L"disk"),
    };
    for (const std::wstring& path : refused)
        EXPECT_FALSE(dlg.DeleteFolderContents(path.c_str())) << path;
    EXPECT_TRUE(tree.Exists(L"disk\\archive.zip"));
    for (const std::wstring& file : {canary, save}) {
        EXPECT_NE(::GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES) << file;
        ::DeleteFileW(file.c_str());
    }
}

// The attacker of the purge: the moment the wipe first opens an entry, a Unix process
// trades it for a link to a folder outside (renameat2 with RENAME_EXCHANGE, one atomic
// step). Whatever the wipe had checked by then, nothing outside may go.
struct RaceCase {
    const char* name;
    bool folders;
    int pairs;
    int filesOutside; // per pair
};

void PrintTo(const RaceCase& c, std::ostream* os) {
    *os << c.name;
}

class FolderWipeRace : public FolderWipe, public testing::WithParamInterface<RaceCase> {
protected:
    // Pair i: "in<i>" inside, traded with "ln<i>", a link to "outside\<i>".
    void Prepare(int round) {
        const RaceCase& c = GetParam();
        const std::wstring n = std::to_wstring(c.pairs - 1);
        const std::wstring inside =
            c.folders ? L"mkdir in$i && touch in$i/a in$i/b" : L"touch in$i";
        const std::wstring outside = c.folders
                                         ? L"mkdir outside/$i && (cd outside/$i && seq -f f%g " +
                                               std::to_wstring(c.filesOutside) + L" | xargs touch)"
                                         : L"touch outside/$i";
        ASSERT_TRUE(tree.RunUnixScript(L"mkdir -p outside && cd c && for i in $(seq 0 " + n +
                                       L"); do " + inside + L" && (cd .. && " + outside +
                                       L") && ln -s " + tree.UnixPath(L"outside") +
                                       L"/$i ln$i || exit 1; done"));
        m_report = L"swapped-" + std::to_wstring(round);
    }
    // Starts the swapper and waits until it watches.
    void StartSwapper() {
        std::wstring pairs;
        for (int i = 0; i < GetParam().pairs; ++i)
            pairs += L" in" + std::to_wstring(i) + L":ln" + std::to_wstring(i);
        ASSERT_TRUE(StartUnixCommand(L"/bin/sh -c \"exec python3 '" QUILLMOOR_SWAPPER L"' " +
                                     tree.UnixPath(L"c") + L" " + tree.UnixPath(m_report) +
                                     L" 120" + pairs + L"\""));
        ASSERT_TRUE(WaitForPath(tree.Path(m_report + L".ready"), true, 30000));
    }
    // Ends the swapper and tells how many pairs' entries it saw opened, and traded.
    std::pair<int, int> StopSwapper() {
        tree.AddFile(m_report + L".stop");
        EXPECT_TRUE(WaitForPath(tree.Path(m_report), true, 30000));
        UniqueKernelHandle file(::CreateFileW(tree.Path(m_report).c_str(), GENERIC_READ, 0, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
        char text[64] = {};
        DWORD read = 0;
        ::ReadFile(file.Get(), text, sizeof(text) - 1, &read, nullptr);
        int seen = 0;
        int swapped = 0;
        std::sscanf(text, "seen=%d swapped=%d", &seen, &swapped);
        return {seen, swapped};
    }
    size_t OutsideFiles() const { return tree.CountFiles(L"outside"); }

    std::wstring m_report;
};

TEST_P(FolderWipeRace, NothingOutsideGoesHoweverTheEntriesAreSwapped) {
    const RaceCase& c = GetParam();
    const size_t outside = size_t(c.pairs) * (c.folders ? c.filesOutside : 1);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        Prepare(round);
        ASSERT_EQ(OutsideFiles(), outside);
        StartSwapper();
        EXPECT_TRUE(Wipe());
        // Whether a trade lands between the wipe's open and its deletion is the luck of
        // the race; that every entry was attacked is not.
        const auto [seen, swapped] = StopSwapper();
        EXPECT_EQ(seen, c.pairs) << "the swapper missed entries";
        RecordProperty("swapped-round-" + std::to_string(round), swapped);
        EXPECT_EQ(OutsideFiles(), outside);
        ASSERT_TRUE(tree.RunUnixScript(L"rm -rf c outside && mkdir c"));
    }
}

INSTANTIATE_TEST_SUITE_P(Swaps, FolderWipeRace,
                         testing::Values(RaceCase{"Folders", true, 50, 20},
                                         RaceCase{"Files", false, 30, 1}),
                         [](const testing::TestParamInfo<RaceCase>& info) {
                             return info.param.name;
                         });

} // namespace
