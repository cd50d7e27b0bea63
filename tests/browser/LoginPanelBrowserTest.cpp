// The login panel's browser as the control's events reach it: hidden from the panel's
// start until the first completed navigation, of the page or of any frame in it.
#include "BrowserTestSupport.h"
#include "app/CLoginApp.h"
#include "framework/CControlEventSink.h"
#include "framework/COleControlSite.h"
#include "framework/ComPtr.h"
#include "framework/UniqueBstr.h"
#include "login/CLoginActiveDlg.h"
#include "login/CLoginDlg.h"
#include "res/resource.h"
#include "tests/support/LoginPanelTestAccess.h"
#include <exdispid.h>
#include <gtest/gtest.h>

namespace {

HRESULT Fire(CControlEventSink* sink, DISPID id, const wchar_t* address) {
    return FireAddressEvent(sink, id, nullptr, address);
}

TEST(LoginPanelBrowser, HiddenUntilTheFirstNavigateComplete2ThenVisible) {
    CLoginDlg frame(theApp);
    CLoginActiveDlg panel(&frame, theApp);
    ASSERT_TRUE(panel.Create(IDD_LOGIN_ACTIVE, &frame));
    HWND browser = Inside(panel).m_browser.m_hWnd;
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(HasVisibleStyle(browser));
    RECT place;
    ::GetWindowRect(browser, &place);
    ::MapWindowPoints(nullptr, panel.m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    const RECT expected{560, 177, 560 + 631, 177 + 446};
    EXPECT_TRUE(::EqualRect(&place, &expected));

    auto sink =
        ComPtr<CControlEventSink>::Copy(Inside(panel).m_browser.GetControlSite()->GetEventSink());
    ASSERT_TRUE(sink);
    EXPECT_EQ(Fire(sink.Get(), DISPID_DOCUMENTCOMPLETE, L"http://portal.example/ad.html"), S_OK);
    EXPECT_FALSE(HasVisibleStyle(browser));
    // A frame's navigation completing first already reveals the browser.
    EXPECT_EQ(Fire(sink.Get(), DISPID_NAVIGATECOMPLETE2, L"http://portal.example/frame.html"),
              S_OK);
    EXPECT_TRUE(HasVisibleStyle(browser));
    EXPECT_EQ(Fire(sink.Get(), DISPID_NAVIGATECOMPLETE2, CLoginActiveDlg::LoginPageAddress()),
              S_OK);
    EXPECT_EQ(Fire(sink.Get(), DISPID_DOCUMENTCOMPLETE, CLoginActiveDlg::LoginPageAddress()), S_OK);
    EXPECT_TRUE(HasVisibleStyle(browser));
}

} // namespace
