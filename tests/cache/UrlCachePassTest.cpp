// The URL-cache passes on the real WinINet cache of the test prefix.
#include "cache/CCleanCacheDlg.h"
#include "tests/cache/ShellFolderLease.h"
#include "tests/cache/ScratchTree.h"
#include "tests/support/UrlCacheContents.h"
#include "tests/cache/UrlCacheDeleteSpy.h"
#include "tests/cache/WineHost.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>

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

namespace {

// Every entry of one kind, in the order a listing meets them.
std::vector<std::wstring> UrlsOfKind(const std::vector<UrlCacheItem>& items, bool cookies) {
    std::vector<std::wstring> urls;
    for (const UrlCacheItem& item : items) {
        if (item.IsCookie() == cookies)
            urls.push_back(item.url);
    }
    return urls;
}

bool Contains(const std::vector<std::wstring>& urls, const std::wstring& url) {
    return std::find(urls.begin(), urls.end(), url) != urls.end();
}

// The passes as the worker runs them, and the worker itself, with every deletion seen.
enum class Run { BothPasses, TheWorker };

void PrintTo(Run r, std::ostream* os) {
    *os << (r == Run::BothPasses ? "BothPasses" : "TheWorker");
}

class UrlCacheOrder : public UrlCachePass, public testing::WithParamInterface<Run> {};

// Every cookie entry is asked to go before any other entry is, and each entry once.
TEST_P(UrlCacheOrder, EveryCookieEntryGoesBeforeAnyOtherEntry) {
    Populate();
    const std::vector<UrlCacheItem> before = ListUrlCache();
    const std::vector<std::wstring> cookies = UrlsOfKind(before, true);
    const std::vector<std::wstring> others = UrlsOfKind(before, false);
    UrlCacheDeleteSpy spy;
    ASSERT_TRUE(spy.IsWatching());

    if (GetParam() == Run::BothPasses) {
        EXPECT_TRUE(dlg.DeleteUrlCacheEntries(1));
        EXPECT_TRUE(dlg.DeleteUrlCacheEntries(0));
    } else {
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }

    ASSERT_EQ(spy.m_asked.size(), before.size());
    for (size_t i = 0; i < spy.m_asked.size(); ++i) {
        EXPECT_EQ(std::count(spy.m_asked.begin(), spy.m_asked.end(), spy.m_asked[i]), 1);
        EXPECT_EQ(Contains(cookies, spy.m_asked[i]), i < cookies.size()) << "deletion " << i;
    }
    EXPECT_TRUE(ListUrlCache().empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, UrlCacheOrder, testing::Values(Run::BothPasses, Run::TheWorker),
                         [](const testing::TestParamInfo<Run>& info) {
                             return info.param == Run::BothPasses ? "BothPasses" : "TheWorker";
                         });

// The flag is raised as the pass deletes its n-th entry: that pass deletes nothing more,
// whether it lists the cache or goes by what the cookie pass before it listed.
struct CancelCase {
    const char* name;
    bool cookiePassBefore;
    int kind;
    size_t raisedAt;
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class UrlCacheCancel : public UrlCachePass, public testing::WithParamInterface<CancelCase> {};

TEST_P(UrlCacheCancel, APassStopsAtTheEntryAtHand) {
    const CancelCase& c = GetParam();
    Populate();
    if (c.cookiePassBefore) {
        ASSERT_TRUE(dlg.DeleteUrlCacheEntries(1));
    }
    UrlCacheDeleteSpy spy;
    ASSERT_TRUE(spy.IsWatching());
    spy.m_after = [&](const std::wstring&) {
        if (spy.m_asked.size() == c.raisedAt)
            dlg.m_bCancel = 1;
    };

    EXPECT_TRUE(dlg.DeleteUrlCacheEntries(c.kind));
    EXPECT_EQ(spy.m_asked.size(), c.raisedAt);
    const std::vector<UrlCacheItem> after = ListUrlCache();
    EXPECT_EQ(CountKind(after, c.kind == 1), 4 - c.raisedAt);
    EXPECT_EQ(CountKind(after, c.kind != 1), c.cookiePassBefore ? 0u : 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, UrlCacheCancel,
    testing::Values(CancelCase{"CookiesAtTheFirst", false, 1, 1},
                    CancelCase{"CookiesAtTheThird", false, 1, 3},
                    CancelCase{"OthersListedByTheCookiePassAtTheFirst", true, 0, 1},
                    CancelCase{"OthersListedByTheCookiePassAtTheThird", true, 0, 3},
                    CancelCase{"OthersListedByTheirOwnPassAtTheFirst", false, 0, 1},
                    CancelCase{"OthersListedByTheirOwnPassAtTheThird", false, 0, 3}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

// Entries the cookie pass listed that someone else deletes before their turn: the pass for
// the others still asks for each name it was given, in the order listed, and the rest go.
enum class Vanish { TheFirstBeforeThePass, TheNextOne, TheLastOne, AllTheRest };

struct VanishCase {
    const char* name;
    Vanish vanish;
};

void PrintTo(const VanishCase& c, std::ostream* os) {
    *os << c.name;
}

class UrlCacheVanished : public UrlCachePass, public testing::WithParamInterface<VanishCase> {};

TEST_P(UrlCacheVanished, TheOthersStillGo) {
    const Vanish vanish = GetParam().vanish;
    Populate();
    const std::vector<std::wstring> others = UrlsOfKind(ListUrlCache(), false);
    ASSERT_TRUE(dlg.DeleteUrlCacheEntries(1));
    UrlCacheDeleteSpy spy;
    ASSERT_TRUE(spy.IsWatching());
    if (vanish == Vanish::TheFirstBeforeThePass) {
        ASSERT_TRUE(spy.DeleteUnseen(others.front()));
    }
    spy.m_after = [&](const std::wstring&) {
        if (spy.m_asked.size() != 1)
            return;
        if (vanish == Vanish::TheNextOne) {
            EXPECT_TRUE(spy.DeleteUnseen(others[1]));
        }
        if (vanish == Vanish::TheLastOne) {
            EXPECT_TRUE(spy.DeleteUnseen(others.back()));
        }
        for (size_t i = 1; vanish == Vanish::AllTheRest && i < others.size(); ++i) {
            EXPECT_TRUE(spy.DeleteUnseen(others[i]));
        }
    };

    EXPECT_TRUE(dlg.DeleteUrlCacheEntries(0));
    EXPECT_EQ(spy.m_asked, others);
    EXPECT_TRUE(ListUrlCache().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, UrlCacheVanished,
    testing::Values(VanishCase{"TheFirstBeforeThePass", Vanish::TheFirstBeforeThePass},
                    VanishCase{"TheNextOne", Vanish::TheNextOne},
                    VanishCase{"TheLastOne", Vanish::TheLastOne},
                    VanishCase{"AllTheRest", Vanish::AllTheRest}),
    [](const testing::TestParamInfo<VanishCase>& info) { return info.param.name; });

// Entries larger than the enumeration buffer at hand, at any place of the listing, make it
// grow without losing the entry or any after it; with every entry large, the first one of
// the listing makes it grow too. Run by the others' own listing and by the cookie pass's.
struct SizeCase {
    const char* name;
    std::vector<std::pair<std::wstring, size_t>> entries; // name and header bytes
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class UrlCacheSizes : public UrlCachePass,
                      public testing::WithParamInterface<std::tuple<SizeCase, bool>> {};

TEST_P(UrlCacheSizes, EveryEntryIsListedWhole) {
    const SizeCase& c = std::get<0>(GetParam());
    const bool cookiePassBefore = std::get<1>(GetParam());
    for (const auto& [name, headerBytes] : c.entries)
        ASSERT_TRUE(AddUrlCacheEntry(name, headerBytes)) << name.size() << " characters";
    ASSERT_TRUE(AddPersistentCookie(L"site"));
    const std::vector<std::wstring> others = UrlsOfKind(ListUrlCache(), false);
    ASSERT_EQ(CountKind(ListUrlCache(), false), c.entries.size());
    UrlCacheDeleteSpy spy;
    ASSERT_TRUE(spy.IsWatching());

    if (cookiePassBefore) {
        EXPECT_TRUE(dlg.DeleteUrlCacheEntries(1));
    }
    spy.m_asked.clear();
    EXPECT_TRUE(dlg.DeleteUrlCacheEntries(0));
    EXPECT_EQ(spy.m_asked, others);
    EXPECT_EQ(CountKind(ListUrlCache(), false), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, UrlCacheSizes,
    testing::Combine(
        testing::Values(
            SizeCase{"OneLongAddress", {{L"small", 0}, {L"long?" + std::wstring(6000, L'q'), 0}}},
            SizeCase{"HeadersPastTheFirstBuffer", {{L"a", 0}, {L"large", 9000}, {L"b", 0}}},
            SizeCase{"EachLargerThanTheLast",
                     {{L"a", 0}, {L"b", 5000}, {L"c", 12000}, {L"d", 30000}}},
            SizeCase{"EveryEntryLarge", {{L"big-a", 8000}, {L"big-b", 8000}, {L"big-c", 8000}}}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<SizeCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "AfterTheCookiePass" : "ByTheirOwnListing");
    });

} // namespace
