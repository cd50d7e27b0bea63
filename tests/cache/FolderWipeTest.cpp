// The folder wipe on folders of the test's own. The dialog object only carries the cancel
// flag here; no window is made.
#include "cache/CCleanCacheDlg.h"
#include "cache/RealPath.h"
#include "framework/Handles.h"
#include "tests/cache/ScratchTree.h"
#include "tests/cache/WineHost.h"
#include <gtest/gtest.h>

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
// deleted, not emptied, not even made writable.
struct LinkCase {
    const char* name;
    const wchar_t* link; // inside the wiped folder
    const wchar_t* target;
    bool targetIsFolder;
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
    tree.AddFolder(L"c\\sub");
    tree.AddFile(L"c\\sub\\gone.txt");
    tree.AddFile(L"c\\gone.txt");
    const Names outsideBefore = tree.List(L"outside");
    ASSERT_TRUE(MakeUnixSymlink(tree.Path(c.target), tree.Path(c.link)));
    const DWORD seen = tree.Attributes(c.link);
    ASSERT_NE(seen, INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ((seen & FILE_ATTRIBUTE_DIRECTORY) != 0, c.targetIsFolder);

    EXPECT_TRUE(Wipe());
    EXPECT_EQ(tree.List(L"outside"), outsideBefore);
    EXPECT_TRUE(tree.Attributes(L"outside\\full\\keep.txt") & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(tree.Attributes(L"outside\\file.txt") & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(tree.Exists(L"c\\gone.txt"));
    EXPECT_FALSE(tree.Exists(L"c\\sub\\gone.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Links, FolderWipeLinks,
    testing::Values(LinkCase{"FolderWithAFile", L"c\\link", L"outside\\full", true},
                    LinkCase{"EmptyFolder", L"c\\link", L"outside\\empty", true},
                    LinkCase{"File", L"c\\link.txt", L"outside\\file.txt", false},
                    LinkCase{"FileFromASubFolder", L"c\\sub\\link.txt", L"outside\\file.txt",
                             false},
                    LinkCase{"FolderFromASubFolder", L"c\\sub\\link", L"outside\\full", true}),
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

} // namespace
