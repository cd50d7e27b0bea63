// The real WebBrowser control, hosted from the launcher's own dialog templates: mostly
// the game window's, which starts hidden and so ends without Wine's two-second wait for
// a visible top-level window to go, and the login panel's where it matters. Under
// Wine the control navigates (BeforeNavigate2, then the HTTP request) but renders
// nothing, so NavigateComplete2 and DocumentComplete are raised here through the real
// event sink with the control's own argument layout.
#include "tests/support/LoopbackHttpServer.h" // first: it brings winsock2.h before windows.h
#include "BrowserTestSupport.h"
#include "framework/COleControlContainer.h"
#include "framework/COleControlSite.h"
#include "framework/CControlEventSink.h"
#include "framework/ComPtr.h"
#include "framework/DispatchCall.h"
#include "framework/UniqueBstr.h"
#include "res/resource.h"
#include <exdisp.h>
#include <exdispid.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The loopback server should record exactly this path as requested.
const wchar_t kLoginPath[] = L"/quillmoor/loginexe/index.html";

class WebBrowserHosting : public testing::Test {
protected:
    static std::unique_ptr<BrowserHostDialog> Open(UINT templateId) {
        // A failed creation counts only as a non-fatal failure and the dialog is still returned,
        // so callers follow with their own assertions on the window.
        auto dlg = std::make_unique<BrowserHostDialog>(templateId);
        EXPECT_TRUE(dlg->Create(templateId));
        return dlg;
    }
    static void Navigate(BrowserHostDialog& dlg, const std::wstring& url) {
        VARIANT empty;
        ::VariantInit(&empty);
        // The one VT_EMPTY variant fills all four optional arguments, so each takes its default.
        dlg.m_browser.Navigate(url.c_str(), &empty, &empty, &empty, &empty);
    }
    static RECT PlaceInParent(HWND child) {
        RECT rc;
        ::GetWindowRect(child, &rc);
        ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    static bool IsCustomSite(const CWnd& control) {
        // dynamic_cast shows whether the framework gave the control the CCustomControlSite.
        return dynamic_cast<CCustomControlSite*>(control.GetControlSite()) != nullptr;
    }
};

TEST_F(WebBrowserHosting, TheTemplateItemBecomesAHiddenControlInItsPlace) {
    const struct {
        const char* what;
        UINT templateId;
        RECT item; // x, y, width, height in dialog units
        bool tabStop;
    } cases[] = {
        {"LoginPanel", IDD_LOGIN_ACTIVE, {0, 17, 372, 265}, false},
        {"GameWindow", IDD_GAME_DIALOG, {7, 71, 441, 192}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dlg = Open(c.templateId);
        HWND control = dlg->m_browser.m_hWnd;
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control, dlg->GetDlgItem(IDC_BROWSER));
        EXPECT_EQ(::GetParent(control), dlg->m_hWnd);
        EXPECT_FALSE(HasVisibleStyle(control));
        // Width and height are turned into right and bottom before MapDialogRect converts them to
        // pixels. The game item {7,71,441,192} becomes {7,71,448,263} in dialog units.
        RECT expected = {c.item.left, c.item.top, c.item.left + c.item.right,
                         c.item.top + c.item.bottom};
        ::MapDialogRect(dlg->m_hWnd, &expected);
        RECT place = PlaceInParent(control);
        EXPECT_TRUE(::EqualRect(&place, &expected));
        // Of the two templates, only the game window's item has WS_TABSTOP.
        EXPECT_EQ((::GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0, c.tabStop);
        EXPECT_TRUE(IsCustomSite(dlg->m_browser));
        // The container must return, under IDC_BROWSER, the same site the control reports.
        EXPECT_EQ(dlg->GetControlContainer()->FindItem(IDC_BROWSER),
                  dlg->m_browser.GetControlSite());
    }
}

TEST_F(WebBrowserHosting, TheControlFindsTheDocumentHostHandler) {
    CountingOccManager counting;
    // The counting manager is installed before Open, so the dialog's control gets a CountingSite
    // that counts host-handler queries.
    ScopedOccManager scoped(&counting);
    auto dlg = Open(IDD_GAME_DIALOG);
    auto* site = dynamic_cast<CountingSite*>(dlg->m_browser.GetControlSite());
    ASSERT_NE(site, nullptr);
    EXPECT_GE(site->m_nHostHandlerQueries, 1);
}

TEST_F(WebBrowserHosting, ANavigationReachesTheHandlerAndThenTheServer) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Running());
    auto dlg = Open(IDD_GAME_DIALOG);
    const std::wstring url = server.Url(kLoginPath);
    Navigate(*dlg, url);
    // Raised inside Navigate, before the request leaves.
    ASSERT_EQ(dlg->m_before.size(), 1u);
    EXPECT_EQ(dlg->m_before[0].urlType, VT_BSTR);
    EXPECT_EQ(dlg->m_before[0].url, url);
    EXPECT_FALSE(dlg->m_before[0].cancelIn);
    EXPECT_NE(dlg->m_before[0].disp, nullptr);
    // The request arrives later, so messages are pumped until the server records a path.
    ASSERT_TRUE(PumpUntil([&] { return !server.Paths().empty(); }));
    EXPECT_EQ(server.Paths().front(), "/quillmoor/loginexe/index.html");
}

// A cancelled navigation never leaves: the next one is the first the server sees.
TEST_F(WebBrowserHosting, CancelSetByTheHandlerStopsTheRequest) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Running());
    auto dlg = Open(IDD_GAME_DIALOG);
    // The handler sets Cancel from this predicate on each BeforeNavigate2, so only URLs containing
    // "client=1" are stopped.
    dlg->m_cancelIf = [](const std::wstring& url) {
        return url.find(L"client=1") != std::wstring::npos;
    };
    Navigate(*dlg, server.Url(L"/game/start?client=1&server=3"));
    ASSERT_EQ(dlg->m_before.size(), 1u);
    EXPECT_EQ(dlg->m_before[0].url, server.Url(L"/game/start?client=1&server=3"));
    Navigate(*dlg, server.Url(L"/after"));
    ASSERT_TRUE(PumpUntil([&] { return !server.Paths().empty(); }));
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/after"});
}

TEST_F(WebBrowserHosting, CompletionEventsReachTheirHandlersThroughTheSink) {
    auto dlg = Open(IDD_GAME_DIALOG);
    CControlEventSink* sink = dlg->m_browser.GetControlSite()->GetEventSink();
    ASSERT_NE(sink, nullptr);
    // The sink is bound to the control's event interface, DWebBrowserEvents2.
    EXPECT_TRUE(::IsEqualIID(sink->EventIid(), DIID_DWebBrowserEvents2));
    // The control's own IDispatch is passed as the frame pointer, so handlers can be checked
    // against a known value.
    auto browser = ComPtr<IOleObject>::Copy(dlg->m_browser.GetControlSite()->GetControlObject())
                       .As<IDispatch>(IID_IDispatch);
    ASSERT_TRUE(browser);

    // The control's layout: the frame's dispatch pointer, then the address as a variant
    // by reference, last argument first.
    struct Event {
        DISPID id;
        const wchar_t* url;
    } events[] = {{DISPID_NAVIGATECOMPLETE2, L"http://portal.example/frame.html"},
                  {DISPID_NAVIGATECOMPLETE2, L"http://portal.example/index.html"},
                  {DISPID_DOCUMENTCOMPLETE, L"http://portal.example/index.html"}};
    for (const Event& e : events)
        EXPECT_EQ(FireAddressEvent(sink, e.id, browser.Get(), e.url), S_OK);
    // Both NavigateComplete2 events reach their handler in firing order, the frame's first.
    // DocumentComplete reaches only its own list.
    EXPECT_EQ(dlg->m_navigateComplete, (std::vector<std::wstring>{events[0].url, events[1].url}));
    EXPECT_EQ(dlg->m_completeDisp, (std::vector<IDispatch*>{browser.Get(), browser.Get()}));
    EXPECT_EQ(dlg->m_documentComplete, std::vector<std::wstring>{events[2].url});
}

TEST_F(WebBrowserHosting, MovingAndShowingKeepWindowAndExtentTogether) {
    auto dlg = Open(IDD_GAME_DIALOG);
    CWebBrowser2& browser = dlg->m_browser;
    const RECT first = {560, 177, 560 + 631, 177 + 446};
    browser.MoveWindow(first.left, first.top, 631, 446, TRUE);
    RECT place = PlaceInParent(browser.m_hWnd);
    EXPECT_TRUE(::EqualRect(&place, &first));
    SIZEL extent{};
    browser.GetControlSite()->GetControlObject()->GetExtent(DVASPECT_CONTENT, &extent);
    HDC dc = ::GetDC(nullptr);
    const int dpiX = ::GetDeviceCaps(dc, LOGPIXELSX);
    ::ReleaseDC(nullptr, dc);
    // The extent is in HIMETRIC: pixels × 2540 / dpi. At 96 dpi, 631 pixels gives MulDiv(631,
    // 2540, 96) = 16695.
    EXPECT_EQ(extent.cx, ::MulDiv(631, 2540, dpiX));

    browser.ShowWindow(SW_SHOW);
    EXPECT_TRUE(HasVisibleStyle(browser.m_hWnd));
    browser.ShowWindow(SW_HIDE);
    EXPECT_FALSE(HasVisibleStyle(browser.m_hWnd));
    browser.ShowWindow(SW_SHOW);
    EXPECT_TRUE(HasVisibleStyle(browser.m_hWnd));
    // After a hide and a show the control still follows moves.
    const RECT second = {8, 9, 8 + 300, 9 + 200};
    browser.MoveWindow(second, TRUE);
    place = PlaceInParent(browser.m_hWnd);
    EXPECT_TRUE(::EqualRect(&place, &second));
}

TEST_F(WebBrowserHosting, PropertiesGoThroughTheDispatchCall) {
    LoopbackHttpServer server;
    auto dlg = Open(IDD_GAME_DIALOG);
    COleControlSite* site = dlg->m_browser.GetControlSite();
    // InvokeHelper's parameter list ends with a zero byte, so a single VTS_BOOL needs that
    // terminator.
    const BYTE oneBool[] = {VTS_BOOL, 0};
    const DISPID silent = 550; // IWebBrowser2::Silent
    BOOL value = FALSE;
    // Each put is read back through a property get, first TRUE and then FALSE, so a value stuck at
    // either one would fail.
    EXPECT_EQ(site->InvokeHelper(silent, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, oneBool, TRUE),
              S_OK);
    EXPECT_EQ(site->InvokeHelper(silent, DISPATCH_PROPERTYGET, VT_BOOL, &value, nullptr), S_OK);
    EXPECT_TRUE(value);
    EXPECT_EQ(site->InvokeHelper(silent, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, oneBool, FALSE),
              S_OK);
    EXPECT_EQ(site->InvokeHelper(silent, DISPATCH_PROPERTYGET, VT_BOOL, &value, nullptr), S_OK);
    EXPECT_FALSE(value);

    const std::wstring url = server.Url(kLoginPath);
    Navigate(*dlg, url);
    BSTR location = nullptr;
    const DISPID locationUrl = 211; // IWebBrowser2::LocationURL
    EXPECT_EQ(site->InvokeHelper(locationUrl, DISPATCH_PROPERTYGET, VT_BSTR, &location, nullptr),
              S_OK);
    // The caller owns the returned BSTR, and UniqueBstr frees it when the test ends.
    UniqueBstr owned(location);
    ASSERT_NE(location, nullptr);
    // Right after Navigate returns, LocationURL already equals the requested address.
    EXPECT_EQ(std::wstring(location), url);
}

TEST_F(WebBrowserHosting, EveryLaterControlGetsTheCustomSite) {
    auto panel = Open(IDD_LOGIN_ACTIVE);
    auto game = Open(IDD_GAME_DIALOG);
    ASSERT_NE(game->m_browser.m_hWnd, nullptr);
    EXPECT_TRUE(IsCustomSite(panel->m_browser));
    EXPECT_TRUE(IsCustomSite(game->m_browser));
    // Two dialogs open at once each get their own site.
    EXPECT_NE(panel->m_browser.GetControlSite(), game->m_browser.GetControlSite());
    game->DestroyWindow();
    game.reset();
    // A dialog opened after another was destroyed still gets the custom site.
    auto again = Open(IDD_GAME_DIALOG);
    ASSERT_NE(again->m_browser.m_hWnd, nullptr);
    EXPECT_TRUE(IsCustomSite(again->m_browser));
}

// The site gives up the control entirely when the dialog's window goes: our extra
// reference is then the object's last one, and the bound window object is let go.
TEST_F(WebBrowserHosting, TheControlEndsWithTheDialogWindow) {
    auto dlg = Open(IDD_GAME_DIALOG);
    dlg->m_browser.ShowWindow(SW_SHOW);
    auto object = ComPtr<IOleObject>::Copy(dlg->m_browser.GetControlSite()->GetControlObject());
    ASSERT_TRUE(object);
    HWND control = dlg->m_browser.m_hWnd;
    dlg->DestroyWindow();
    EXPECT_FALSE(::IsWindow(control));
    EXPECT_EQ(dlg->m_browser.m_hWnd, nullptr);
    EXPECT_EQ(dlg->m_browser.GetControlSite(), nullptr);
    // Releasing the detached reference returns 0, which shows that the site had let go of every
    // other reference.
    EXPECT_EQ(object.Detach()->Release(), 0u);
}

TEST_F(WebBrowserHosting, ABrowserObjectDestroyedFirstEndsOnlyItsControl) {
    auto dlg = Open(IDD_GAME_DIALOG);
    HWND control = dlg->m_browser.m_hWnd;
    EXPECT_TRUE(dlg->m_browser.DestroyWindow());
    EXPECT_FALSE(::IsWindow(control));
    // Destroying only the control removes its item from the container but leaves the dialog open.
    EXPECT_EQ(dlg->GetControlContainer()->FindItem(IDC_BROWSER), nullptr);
    EXPECT_TRUE(dlg->IsWindow());
    // Calls on the unbound object do nothing.
    Navigate(*dlg, L"http://127.0.0.1:1/nowhere");
    dlg->m_browser.Refresh();
    // No BeforeNavigate2 is recorded for either call.
    EXPECT_TRUE(dlg->m_before.empty());
}

TEST_F(WebBrowserHosting, CreateMakesABrowserInAnyFrameworkWindow) {
    CDialogEx host(IDD_GAME_DIALOG);
    ASSERT_TRUE(host.Create(IDD_GAME_DIALOG));
    CWebBrowser2 browser;
    const RECT rc = {4, 5, 204, 105};
    // The class and window-name arguments are arbitrary text, and the browser takes id 4321 in a
    // plain CDialogEx.
    ASSERT_TRUE(browser.Create(L"ignored", L"page", WS_CHILD | WS_VISIBLE, rc, &host, 4321));
    EXPECT_EQ(browser.m_hWnd, host.GetDlgItem(4321));
    EXPECT_TRUE(HasVisibleStyle(browser.m_hWnd));
    EXPECT_TRUE(IsCustomSite(browser));
    RECT place = PlaceInParent(browser.m_hWnd);
    EXPECT_TRUE(::EqualRect(&place, &rc));
    // A second Create on an object that already has a window fails.
    EXPECT_FALSE(browser.Create(nullptr, nullptr, WS_CHILD, rc, &host, 4322));
    host.DestroyWindow();
    // Destroying the host also clears the browser's window handle.
    EXPECT_EQ(browser.m_hWnd, nullptr);
}

} // namespace
