#include "framework/DialogTemplate.h"
#include "res/resource.h"
#include <cstring>
#include <gtest/gtest.h>
#include <objbase.h>

namespace {

const CLSID kWebBrowser = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

struct TemplateCase {
    UINT id;
    size_t controlItems;
};

class DialogTemplateResources : public ::testing::TestWithParam<TemplateCase> {};

// The browser items of the two browser dialogs are taken out for the control container;
// the other templates keep every item.
TEST_P(DialogTemplateResources, TakesOutOnlyClassIdItems) {
    DialogTemplate t;
    ASSERT_TRUE(t.Load(::GetModuleHandleW(nullptr), GetParam().id));
    ASSERT_EQ(t.ControlItems().size(), GetParam().controlItems);
    for (const DialogControlItem& item : t.ControlItems()) {
        EXPECT_TRUE(IsEqualCLSID(item.clsid, kWebBrowser));
        EXPECT_EQ(item.id, static_cast<UINT>(IDC_BROWSER));
        EXPECT_TRUE(item.style & WS_CHILD);
        EXPECT_FALSE(item.style & WS_VISIBLE);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogTemplateResources,
                         ::testing::Values(TemplateCase{IDD_LOGIN_DIALOG, 0},
                                           TemplateCase{IDD_GAME_DIALOG, 1},
                                           TemplateCase{IDD_LOGIN_ACTIVE, 1},
                                           TemplateCase{IDD_CONFIRM_DIALOG, 0},
                                           TemplateCase{IDD_CLEAN_CACHE, 0}));

TEST(DialogTemplate, GameBrowserKeepsItsTemplateRectangle) {
    DialogTemplate t;
    ASSERT_TRUE(t.Load(::GetModuleHandleW(nullptr), IDD_GAME_DIALOG));
    ASSERT_EQ(t.ControlItems().size(), 1u);
    const RECT& rc = t.ControlItems()[0].rcDialogUnits;
    EXPECT_EQ(rc.left, 7);
    EXPECT_EQ(rc.top, 71);
    EXPECT_EQ(rc.right - rc.left, 441);
    EXPECT_EQ(rc.bottom - rc.top, 192);
    // An extended template: version, signature, help id, extended style, then the style.
    DWORD style = 0;
    std::memcpy(&style, reinterpret_cast<const BYTE*>(t.Get()) + 12, sizeof(style));
    EXPECT_EQ(style & WS_VISIBLE, 0u);
    EXPECT_TRUE(style & WS_POPUP);
}

TEST(DialogTemplate, MissingTemplateFailsToLoad) {
    DialogTemplate t;
    EXPECT_FALSE(t.Load(::GetModuleHandleW(nullptr), 4711));
}

// Every prefix of a real template is malformed: none may be accepted, none may crash.
TEST(DialogTemplate, TruncatedTemplatesAreRejected) {
    HMODULE self = ::GetModuleHandleW(nullptr);
    HRSRC res = ::FindResourceW(self, MAKEINTRESOURCEW(IDD_GAME_DIALOG), MAKEINTRESOURCEW(5));
    ASSERT_NE(res, nullptr);
    const BYTE* data = static_cast<const BYTE*>(::LockResource(::LoadResource(self, res)));
    const size_t size = ::SizeofResource(self, res);
    DialogTemplate t;
    ASSERT_TRUE(t.Parse(data, size));
    // The last item's trailing pad may be absent, so stop short of the very end.
    for (size_t cut = 0; cut + 8 < size; ++cut)
        EXPECT_FALSE(t.Parse(data, cut)) << "accepted a template cut at " << cut;
}

TEST(DialogTemplate, ClassicTemplatesAreNotAccepted) {
    DLGTEMPLATE classic{};
    classic.style = WS_POPUP;
    DialogTemplate t;
    EXPECT_FALSE(t.Parse(&classic, sizeof(classic)));
}

} // namespace
