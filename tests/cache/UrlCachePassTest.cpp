// The URL-cache passes on the real WinINet cache of the test prefix.
#include "cache/CCleanCacheDlg.h"
#include "tests/cache/ShellFolderLease.h"
#include "tests/cache/ScratchTree.h"
#include "tests/support/UrlCacheContents.h"
#include "tests/cache/WineHost.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::vector<std::wstring> Urls(const std::vector<UrlCacheItem>& items) {
    std::vector<std::wstring> urls;
    for (const UrlCacheItem& item : items)
        urls.push_back(item.url);
    return urls;
}

size_t CountKind(const std::vector<UrlCacheItem>& items, bool cookies) {
    return static_cast<size_t>(
        std::count_if(items.begin(), items.end(), [&](const UrlCacheItem& i) {
            return i.IsOurs() && i.IsCookie() == cookies;
        }));
}

class UrlCachePass : public testing::Test {
protected:
    void SetUp() override {
        if (!RunningUnderWine())
            GTEST_SKIP() << "purges the real browser cache; runs only in a Wine test prefix";
        lease = std::make_unique<ShellFolderLease>(ShellFolderLease::Folders{
            {L"Cookies", tree.Path(L"Cookies")}, {L"Cache", tree.Path(L"INetCache")}});
        RemoveOurUrlCacheEntries();
    }
    void TearDown() override {
        if (lease)
            RemoveOurUrlCacheEntries();
    }
    void Populate() {
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(AddUrlCacheEntry(L"page" + std::to_wstring(i)));
            ASSERT_TRUE(AddPersistentCookie(L"site" + std::to_wstring(i)));
        }
        // Both kinds come out of one NULL-pattern enumeration, cookies marked by their bit.
        const std::vector<UrlCacheItem> items = ListUrlCache();
        ASSERT_EQ(CountKind(items, true), 4u);
        ASSERT_EQ(CountKind(items, false), 4u);
    }

    ScratchTree tree;
    std::unique_ptr<ShellFolderLease> lease;
    CCleanCacheDlg dlg;
};

struct PassCase {
    const char* name;
    int kind;
    size_t cookiesLeft;
    size_t othersLeft;
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class UrlCachePassKinds : public UrlCachePass, public testing::WithParamInterface<PassCase> {};

TEST_P(UrlCachePassKinds, DeletesExactlyTheSelectedKind) {
    const PassCase& c = GetParam();
    Populate();
    EXPECT_TRUE(dlg.DeleteUrlCacheEntries(c.kind));
    const std::vector<UrlCacheItem> items = ListUrlCache();
    EXPECT_EQ(CountKind(items, true), c.cookiesLeft);
    EXPECT_EQ(CountKind(items, false), c.othersLeft);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UrlCachePassKinds,
                         testing::Values(PassCase{"Cookies", 1, 0, 4}, PassCase{"Others", 0, 4, 0},
                                         PassCase{"UnknownKind", 2, 4, 4},
                                         PassCase{"NegativeKind", -1, 4, 4}),
                         [](const testing::TestParamInfo<PassCase>& info) {
                             return info.param.name;
                         });

// Entries far larger than the usual fixed enumeration buffers are fetched whole, deleted,
// and do not end the pass for the entries after them.
TEST_F(UrlCachePass, EntriesOfAnySizeAreDeleted) {
    ASSERT_TRUE(AddUrlCacheEntry(L"small-before"));
    ASSERT_TRUE(AddUrlCacheEntry(L"large", 9000));
    ASSERT_TRUE(AddUrlCacheEntry(L"larger", 30000));
    ASSERT_TRUE(AddUrlCacheEntry(L"small-after"));
    ASSERT_EQ(CountKind(ListUrlCache(), false), 4u);

    EXPECT_TRUE(dlg.DeleteUrlCacheEntries(0));
    EXPECT_EQ(CountKind(ListUrlCache(), false), 0u);
}

TEST_F(UrlCachePass, AnEmptyCacheMakesBothPassesReportFalse) {
    Populate();
    dlg.DeleteUrlCacheEntries(1);
    dlg.DeleteUrlCacheEntries(0);
    ASSERT_TRUE(ListUrlCache().empty());

    EXPECT_FALSE(dlg.DeleteUrlCacheEntries(1));
    EXPECT_FALSE(dlg.DeleteUrlCacheEntries(0));
}

// With the flag raised before they start, the cookie pass and then the other pass each
// look at their first entry only, and delete it when it is of their kind.
TEST_F(UrlCachePass, CancelRaisedBeforeLetsEachPassHandleOnlyItsFirstEntry) {
    Populate();
    std::vector<UrlCacheItem> expected = ListUrlCache();
    if (expected.front().IsCookie())
        expected.erase(expected.begin());
    if (!expected.front().IsCookie())
        expected.erase(expected.begin());

    dlg.m_bCancel = 1;
    EXPECT_TRUE(dlg.DeleteUrlCacheEntries(1));
    EXPECT_TRUE(dlg.DeleteUrlCacheEntries(0));
    EXPECT_EQ(Urls(ListUrlCache()), Urls(expected));
}

} // namespace
