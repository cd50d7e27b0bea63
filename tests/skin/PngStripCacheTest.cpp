#include "res/resource.h"
#include "skin/CPngDecodeWorker.h"
#include "skin/CPngStripCache.h"
#include "skin/LoadPngImage.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/skin/test_resources.h"
#include <cstdlib>
#include <vector>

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

// What a button shows of the image: the image drawn over an opaque colour, read back
// row after row as 32-bit ARGB.
std::vector<UINT32> DrawnOverColour(Gdiplus::Image& image) {
    const INT width = static_cast<INT>(image.GetWidth());
    const INT height = static_cast<INT>(image.GetHeight());
    Gdiplus::Bitmap drawn(width, height, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&drawn);
        graphics.Clear(Gdiplus::Color(255, 40, 120, 200));
        graphics.DrawImage(&image, 0, 0, width, height);
    }
    std::vector<UINT32> pixels(static_cast<size_t>(width) * height);
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = pixels.data();
    const Gdiplus::Rect all(0, 0, width, height);
    EXPECT_EQ(drawn.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                             PixelFormat32bppARGB, &data),
              Gdiplus::Ok);
    drawn.UnlockBits(&data);
    return pixels;
}

// Pixels whose colour differs by more than rounding.
int Differing(const std::vector<UINT32>& expected, const std::vector<UINT32>& actual) {
    int differing = 0;
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int e = static_cast<int>((expected[i] >> shift) & 0xFF);
            const int a = static_cast<int>((actual[i] >> shift) & 0xFF);
            if (std::abs(e - a) > 2) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

// An image the worker decoded is taken from it, not decoded again, and draws as the
// cache's own decode of it does; whatever the worker has not got is decoded as before.
// The frame's art stands in for a strip here: its edges are half transparent, where
// straight colours read as premultiplied ones, or rows read with the wrong stride, show.
TEST_F(PngStripCache, TakesWhatAWorkerDecodedAndDrawsItAlike) {
    CPngDecodeWorker worker(Resources(), {IDP_LOGIN_FRAME, IDP_TEST_NOT_AN_IMAGE});
    CPngStripCache cache;
    cache.TakeDecodedFrom(&worker);

    const std::shared_ptr<Gdiplus::Image> taken = cache.Get(Resources(), IDP_LOGIN_FRAME);
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(worker.Take(IDP_LOGIN_FRAME)) << "the cache took the worker's image";
    EXPECT_EQ(cache.Get(Resources(), IDP_LOGIN_FRAME), taken);
    const std::unique_ptr<Gdiplus::Image> own = LoadPngImage(Resources(), IDP_LOGIN_FRAME);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(taken->GetWidth(), own->GetWidth());
    ASSERT_EQ(taken->GetHeight(), own->GetHeight());
    EXPECT_EQ(Differing(DrawnOverColour(*own), DrawnOverColour(*taken)), 0);

    const std::shared_ptr<Gdiplus::Image> bad = cache.Get(Resources(), IDP_TEST_NOT_AN_IMAGE);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetWidth(), 0u);
    const std::shared_ptr<Gdiplus::Image> other = cache.Get(Resources(), IDP_LOGIN_MINIMIZE);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetWidth(), 39u);
}

} // namespace
