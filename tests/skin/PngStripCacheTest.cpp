#include "res/resource.h"
#include "skin/CPngStripCache.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/skin/test_resources.h"

namespace {

HMODULE Resources() {
    return ::GetModuleHandleW(nullptr);
}

class PngStripCache : public GdiplusTest {};

TEST_F(PngStripCache, IsCurrentWhileItLivesAndGivesBackThePreviousOne) {
    EXPECT_EQ(CPngStripCache::Current(), nullptr);
    {
        CPngStripCache outer;
        EXPECT_EQ(CPngStripCache::Current(), &outer);
        {
            CPngStripCache inner;
            EXPECT_EQ(CPngStripCache::Current(), &inner);
        }
        EXPECT_EQ(CPngStripCache::Current(), &outer);
    }
    EXPECT_EQ(CPngStripCache::Current(), nullptr);
}

// Asked again, a strip is the very image decoded the first time, whatever became of it.
TEST_F(PngStripCache, DecodesEachStripOnce) {
    CPngStripCache cache;
    const std::shared_ptr<Gdiplus::Image> close = cache.Get(Resources(), IDP_LOGIN_CLOSE);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetWidth(), 54u);
    EXPECT_EQ(close->GetHeight(), 216u);
    const std::shared_ptr<Gdiplus::Image> minimize = cache.Get(Resources(), IDP_LOGIN_MINIMIZE);
    ASSERT_NE(minimize, nullptr);
    EXPECT_NE(minimize, close);
    EXPECT_EQ(cache.Get(Resources(), IDP_LOGIN_CLOSE), close);
    EXPECT_EQ(cache.Get(Resources(), IDP_LOGIN_MINIMIZE), minimize);
}

TEST_F(PngStripCache, AMissingStripIsNullAndAnUndecodableOneIsEmpty) {
    CPngStripCache cache;
    EXPECT_EQ(cache.Get(Resources(), IDP_TEST_MISSING), nullptr);
    EXPECT_EQ(cache.Get(Resources(), IDP_TEST_MISSING), nullptr);
    const std::shared_ptr<Gdiplus::Image> bad = cache.Get(Resources(), IDP_TEST_NOT_AN_IMAGE);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetWidth(), 0u);
    EXPECT_EQ(bad->GetHeight(), 0u);
    EXPECT_EQ(cache.Get(Resources(), IDP_TEST_NOT_AN_IMAGE), bad);
}

} // namespace
