/*
 * Checks how the skin loads its images: the CGdiPlusPngResource holder and LoadPngImage against
 * every shipped PNG's size and alpha, and the bitmap resources' size and colour depth. The failure
 * cases check that a missing resource, bytes that do not decode, or an id of the wrong type leave
 * the holder empty and still able to reload. LoadPngImage fails in two ways: null for a missing
 * resource, and a 0 x 0 image for bad bytes. A last test repeats each kind of load many times and
 * compares the process's committed memory before and after.
 */
#include "framework/Handles.h"
#include "res/resource.h"
#include "skin/CGdiPlusPngResource.h"
#include "skin/LoadPngImage.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/skin/test_resources.h"
#include <psapi.h>
#include <functional>
#include <memory>

namespace {

// GetModuleHandleW(nullptr) gives the running executable, so the resources are the ones linked
// into the test binary.
HMODULE Resources() {
    return ::GetModuleHandleW(nullptr);
}

struct PngCase {
    WORD id;
    UINT width;
    UINT height;
    bool alpha;
};

// Lets gtest name a failing parameter by its id instead of dumping the struct's bytes.
void PrintTo(const PngCase& c, std::ostream* os) {
    *os << "PNG " << c.id;
}

// Each strip is its states stacked vertically, for example 54 x 216 for IDP_LOGIN_CLOSE, four
// states of 54 rows each.
const PngCase kPngs[] = {
    {IDP_LOGIN_FRAME, 1334, 725, true},   {IDP_LOGIN_CLOSE, 54, 216, true},
    {IDP_LOGIN_MINIMIZE, 39, 156, true},  {IDP_CONFIRM_OK, 74, 104, false},
    {IDP_CONFIRM_CANCEL, 74, 104, false}, {IDP_BTN_BOSS, 106, 120, false},
    {IDP_BTN_CLOSE, 30, 120, false},      {IDP_BTN_FULL, 64, 120, false},
    {IDP_BTN_MAX, 29, 120, false},        {IDP_BTN_MIN, 29, 120, false},
    {IDP_BTN_NORMAL, 29, 120, false},     {IDP_BTN_REFRESH, 82, 120, false},
    {IDP_BTN_SERVER, 61, 120, false},     {IDP_BTN_CLEAN, 87, 120, false},
};

class EveryPng : public GdiplusTest, public ::testing::WithParamInterface<PngCase> {};

void ExpectImageMatches(Gdiplus::Image& image, const PngCase& c) {
    EXPECT_EQ(image.GetWidth(), c.width);
    EXPECT_EQ(image.GetHeight(), c.height);
    // IsAlphaPixelFormat returns a BOOL, so it is turned into a bool before it is compared with
    // the case's flag.
    EXPECT_EQ(Gdiplus::IsAlphaPixelFormat(image.GetPixelFormat()) != FALSE, c.alpha);
}

TEST_P(EveryPng, HolderLoadsItWithItsSizeAndAlpha) {
    CGdiPlusPngResource png;
    ASSERT_TRUE(png.LoadFromResource(GetParam().id, Resources()));
    ASSERT_NE(png.m_pImage, nullptr);
    ExpectImageMatches(*png.m_pImage, GetParam());
    EXPECT_EQ(png.GetWidth(), GetParam().width);
    EXPECT_EQ(png.GetHeight(), GetParam().height);
    // The image reads from the block, which stays held and locked exactly once.
    ASSERT_TRUE(png.m_hBuffer);
    // GMEM_LOCKCOUNT masks the lock-count bits out of the flags GlobalFlags returns.
    EXPECT_EQ(::GlobalFlags(png.m_hBuffer.Get()) & GMEM_LOCKCOUNT, 1u);
}

TEST_P(EveryPng, LoadPngImageGivesAnImageOfItsSizeAndAlpha) {
    std::unique_ptr<Gdiplus::Image> image(LoadPngImage(Resources(), GetParam().id));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetLastStatus(), Gdiplus::Ok);
    ExpectImageMatches(*image, GetParam());
}

// Runs both EveryPng tests once for each entry of kPngs.
INSTANTIATE_TEST_SUITE_P(Resources, EveryPng, ::testing::ValuesIn(kPngs));

// The frame's silhouette: fully transparent at its corner, opaque in its middle.
TEST_F(GdiplusTest, FrameImageIsTransparentOutsideAndOpaqueInside) {
    CGdiPlusPngResource png;
    ASSERT_TRUE(png.LoadFromResource(IDP_LOGIN_FRAME, Resources()));
    // StraightCopy draws with source copy into a 32-bit ARGB bitmap, so the alpha reads back as
    // stored, not blended.
    std::unique_ptr<Gdiplus::Bitmap> pixels = StraightCopy(*png.m_pImage);
    Gdiplus::Color corner;
    Gdiplus::Color middle;
    pixels->GetPixel(0, 0, &corner);
    // 667, 362 is the integer half of 1334 x 725, which is the frame's middle.
    pixels->GetPixel(667, 362, &middle);
    EXPECT_EQ(corner.GetA(), 0);
    EXPECT_EQ(middle.GetA(), 255);
}

struct BitmapCase {
    WORD id;
    LONG width;
    LONG height;
    WORD bitsPerPixel;
};

TEST(Bitmaps, EveryBitmapHasItsSizeAndDepth) {
    const BitmapCase cases[] = {
        {IDB_TITLE_BAND, 66, 30, 24},
        {IDB_LOGO, 83, 30, 24},
        {IDB_CONFIRM_BACK, 256, 110, 24},
        {IDB_VEIL, 57, 40, 8},
    };
    for (const BitmapCase& c : cases) {
        SCOPED_TRACE(c.id);
        // LR_CREATEDIBSECTION keeps the bitmap a DIB section; only then does GetObjectW fill the
        // whole DIBSECTION, with the header that holds biBitCount.
        UniqueGdiObject bitmap(::LoadImageW(Resources(), MAKEINTRESOURCEW(c.id), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION));
        ASSERT_TRUE(bitmap);
        DIBSECTION dib{};
        ASSERT_EQ(::GetObjectW(bitmap.Get(), sizeof(dib), &dib), static_cast<int>(sizeof(dib)));
        EXPECT_EQ(dib.dsBm.bmWidth, c.width);
        EXPECT_EQ(dib.dsBm.bmHeight, c.height);
        EXPECT_EQ(dib.dsBmih.biBitCount, c.bitsPerPixel);
    }
}

// A failed load leaves the holder empty, including one that held an image before.
TEST_F(GdiplusTest, FailedLoadLeavesTheHolderEmpty) {
    const struct {
        const char* what;
        UINT id;
        bool loadedBefore;
    } cases[] = {
        {"no resource", IDP_TEST_MISSING, false},
        {"no resource, after an image", IDP_TEST_MISSING, true},
        {"not an image", IDP_TEST_NOT_AN_IMAGE, false},
        {"not an image, after an image", IDP_TEST_NOT_AN_IMAGE, true},
        {"bitmap id, not a PNG resource", IDB_CONFIRM_BACK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGdiPlusPngResource png;
        if (c.loadedBefore) {
            // Loading an image first means the failing load below must also release that image and
            // its block.
            ASSERT_TRUE(png.LoadFromResource(IDP_LOGIN_CLOSE, Resources()));
        }
        EXPECT_FALSE(png.LoadFromResource(c.id, Resources()));
        EXPECT_EQ(png.m_pImage, nullptr);
        EXPECT_FALSE(png.m_hBuffer);
        EXPECT_EQ(png.GetWidth(), 0u);
        EXPECT_EQ(png.GetHeight(), 0u);
    }
}

TEST_F(GdiplusTest, LoadPngImageFailsAsNullWithoutResourceAndAsEmptyImageForBadBytes) {
    // A missing resource gives no object at all. Bytes that do not decode still give an object,
    // and it reports 0 x 0.
    EXPECT_EQ(LoadPngImage(Resources(), IDP_TEST_MISSING), nullptr);

    std::unique_ptr<Gdiplus::Image> bad(LoadPngImage(Resources(), IDP_TEST_NOT_AN_IMAGE));
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetWidth(), 0u);
    EXPECT_EQ(bad->GetHeight(), 0u);
}

TEST_F(GdiplusTest, HolderReloadsAfterAFailure) {
    CGdiPlusPngResource png;
    // The first load fails on purpose, so whatever it leaves behind must not get in the way of the
    // next load.
    ASSERT_FALSE(png.LoadFromResource(IDP_TEST_NOT_AN_IMAGE, Resources()));
    ASSERT_TRUE(png.LoadFromResource(IDP_LOGIN_MINIMIZE, Resources()));
    EXPECT_EQ(png.GetWidth(), 39u);
    EXPECT_EQ(png.GetHeight(), 156u);
}

// Committed private memory; Wine fills PagefileUsage (PrivateUsage stays 0 there).
SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    // The result of GetProcessMemoryInfo is not checked. If the call fails, the counters stay
    // zero, and ASSERT_GT(before, 0) catches that.
    return counters.PagefileUsage;
}

// Each round copies a whole resource into a fresh block (64 KiB for the bad bytes, some
// 25 KiB for PNG 160), so a block or image left behind per round would add tens of
// megabytes over the rounds below; a few megabytes of allocator slack are allowed.
TEST_F(GdiplusTest, RepeatedLoadsLeakNothing) {
    // Outlives every round of its case, so each reload in place must free the image of the load
    // before it.
    CGdiPlusPngResource reused;
    const struct {
        const char* what;
        std::function<void()> round;
    } cases[] = {
        {"holder, not an image",
         [] {
             CGdiPlusPngResource png;
             png.LoadFromResource(IDP_TEST_NOT_AN_IMAGE, Resources());
         }},
        {"holder, no resource",
         [] {
             CGdiPlusPngResource png;
             png.LoadFromResource(IDP_TEST_MISSING, Resources());
         }},
        {"holder, reload in place",
         [&reused] { reused.LoadFromResource(IDP_LOGIN_CLOSE, Resources()); }},
        {"holder, failure after an image",
         [] {
             CGdiPlusPngResource png;
             png.LoadFromResource(IDP_LOGIN_CLOSE, Resources());
             png.LoadFromResource(IDP_TEST_NOT_AN_IMAGE, Resources());
         }},
        {"LoadPngImage, not an image",
         [] { LoadPngImage(Resources(), IDP_TEST_NOT_AN_IMAGE).reset(); }},
        {"LoadPngImage, a strip", [] { LoadPngImage(Resources(), IDP_LOGIN_CLOSE).reset(); }},
    };
    // The warm-up rounds let the allocator and GDI+ settle before the baseline is read.
    const int kWarmUp = 100;
    const int kRounds = 1500;
    // If the 64 KiB block for the bad bytes leaked each round, 1500 rounds would add about 94 MiB,
    // far beyond this 12 MiB allowance.
    const SIZE_T kSlack = 12 * 1024 * 1024;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < kWarmUp; ++i)
            c.round();
        const SIZE_T before = PrivateBytes();
        ASSERT_GT(before, 0u);
        for (int i = 0; i < kRounds; ++i)
            c.round();
        const SIZE_T after = PrivateBytes();
        // The message is built only when the check fails, and then after is above before, so the
        // unsigned subtraction cannot wrap.
        EXPECT_LT(after, before + kSlack) << "grew by " << (after - before) / 1024 << " KiB";
    }
}

} // namespace
