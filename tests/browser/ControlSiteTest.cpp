// The control site and container against a well-behaved stand-in control, where every
// call the site makes can be seen and ordered.
#include "BrowserTestSupport.h"
#include "FakeControl.h"
#include "framework/COleControlContainer.h"
#include "framework/COleControlSite.h"
#include "framework/ComPtr.h"
#include "framework/DispatchCall.h"
#include "framework/UniqueBstr.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <olectl.h>

namespace {

// Child id given to every control these tests create.
const UINT kId = 77;

class ControlSite : public testing::Test {
protected:
    void SetUp() override {
        // The game window's template: hidden, and with a container of its own already.
        ASSERT_TRUE(m_host.Create(IDD_GAME_DIALOG));
        ASSERT_NE(m_host.GetControlContainer(), nullptr);
    }
    // Without WS_VISIBLE the control is created hidden; the default adds WS_TABSTOP so that its
    // preservation can be checked.
    COleControlSite* Make(DWORD style = WS_CHILD | WS_TABSTOP) {
        return m_host.GetControlContainer()->CreateControl(FakeControlClass::kClsid, kId, style,
                                                           m_rect);
    }
    // Binding through DDX is how the product attaches a CWebBrowser2 to an existing item.
    void Bind(CWebBrowser2& browser) {
        CDataExchange dx(&m_host, FALSE);
        DDX_Control(&dx, kId, browser);
    }

    // Order matters: m_log must exist before m_class takes its address. m_scoped installs the
    // counting manager before m_host exists, and members are destroyed in reverse, so the dialog
    // goes before the product manager is put back.
    FakeControlLog m_log;
    FakeControlClass m_class{&m_log};
    CountingOccManager m_counting;
    ScopedOccManager m_scoped{&m_counting};
    CDialogEx m_host{IDD_GAME_DIALOG};
    RECT m_rect{10, 20, 110, 70};
};

// OLEIVERB_INPLACEACTIVATE (-5) comes after the client site and the event connection, and the hide
// verb (-3) follows only because the style lacks WS_VISIBLE.
TEST_F(ControlSite, CreatesTheControlWithItsSiteFirstAndEventsBeforeActivation) {
    COleControlSite* site = Make();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"SetClientSite", "Advise", "DoVerb -5",
                                                     "Activated", "DoVerb -3"}));
    HWND control = site->GetWindowHandle();
    EXPECT_EQ(control, m_host.GetDlgItem(kId));
    EXPECT_FALSE(HasVisibleStyle(control));
    EXPECT_TRUE(::GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(m_host.GetControlContainer()->FindItem(kId), site);
    // A non-null sink shows that Advise handed the control an event sink.
    EXPECT_NE(m_log.sink, nullptr);
}

// With WS_VISIBLE no hide verb is sent, and WS_TABSTOP is not added when the caller leaves it out.
TEST_F(ControlSite, AVisibleItemStaysVisible) {
    COleControlSite* site = Make(WS_CHILD | WS_VISIBLE);
    ASSERT_NE(site, nullptr);
    EXPECT_FALSE(m_log.Saw("DoVerb -3"));
    EXPECT_TRUE(HasVisibleStyle(site->GetWindowHandle()));
    EXPECT_FALSE(::GetWindowLongW(site->GetWindowHandle(), GWL_STYLE) & WS_TABSTOP);
}

// The log is cleared after binding so only teardown calls are compared; the site is detached first
// and unadvised after Close, then freed, and the wrapper is left with no window or site.
TEST_F(ControlSite, TeardownDetachesClosesDisconnectsThenReleases) {
    CWebBrowser2 browser;
    auto* site = dynamic_cast<CountingSite*>(Make());
    ASSERT_NE(site, nullptr);
    bool siteFreed = false;
    site->m_pDestroyed = &siteFreed;
    Bind(browser);
    m_log.calls.clear();
    m_host.DestroyWindow();
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"SetClientSite(null)", "Close(NOSAVE)",
                                                     "Unadvise", "Destroyed"}));
    EXPECT_TRUE(siteFreed);
    EXPECT_EQ(browser.m_hWnd, nullptr);
    EXPECT_EQ(browser.GetControlSite(), nullptr);
}

// When the wrapper dies before the dialog, it destroys its control and the container forgets the
// item.
TEST_F(ControlSite, ABrowserDestroyedFirstTakesItsControlAlong) {
    bool siteFreed = false;
    {
        CWebBrowser2 browser;
        auto* site = dynamic_cast<CountingSite*>(Make());
        ASSERT_NE(site, nullptr);
        site->m_pDestroyed = &siteFreed;
        Bind(browser);
    }
    EXPECT_TRUE(m_log.Saw("Destroyed"));
    EXPECT_TRUE(siteFreed);
    EXPECT_EQ(m_host.GetControlContainer()->FindItem(kId), nullptr);
}

// Each optional VARIANT* is passed as a VT_BYREF|VT_VARIANT reference to the caller's own variant,
// so all four point at empty; index 0 is skipped because it holds the BSTR address.
TEST_F(ControlSite, NavigatePassesTheAddressAndOneVariantFourTimes) {
    CWebBrowser2 browser;
    ASSERT_NE(Make(), nullptr);
    Bind(browser);
    VARIANT empty;
    ::VariantInit(&empty);
    browser.Navigate(L"http://portal.example/quillmoor/loginexe/index.html", &empty, &empty, &empty,
                     &empty);
    EXPECT_EQ(m_log.lastDispid, 104);
    EXPECT_EQ(m_log.lastFlags, DISPATCH_METHOD);
    EXPECT_FALSE(m_log.lastHadResult);
    const VARTYPE byRef = VT_BYREF | VT_VARIANT;
    EXPECT_EQ(m_log.lastArgTypes, (std::vector<VARTYPE>{VT_BSTR, byRef, byRef, byRef, byRef}));
    EXPECT_EQ(m_log.lastStrings,
              std::vector<std::wstring>{L"http://portal.example/quillmoor/loginexe/index.html"});
    for (size_t i = 1; i < m_log.lastArgs.size(); ++i)
        EXPECT_EQ(V_VARIANTREF(&m_log.lastArgs[i]), &empty);

    // Refresh takes no arguments and asks for no result.
    browser.Refresh();
    EXPECT_EQ(m_log.lastDispid, DISPID_REFRESH);
    EXPECT_EQ(m_log.lastFlags, DISPATCH_METHOD);
    EXPECT_TRUE(m_log.lastArgTypes.empty());
    EXPECT_FALSE(m_log.lastHadResult);
}

// MoveWindow takes x, y, width and height, so (30, 40, 200, 100) places the control at {30, 40,
// 230, 140}. The move reaches the object as SetObjectRects, and show and hide become DoVerb -1 and
// -3.
TEST_F(ControlSite, MovesAndShowsGoThroughTheObject) {
    CWebBrowser2 browser;
    ASSERT_NE(Make(), nullptr);
    Bind(browser);
    m_log.calls.clear();
    browser.MoveWindow(30, 40, 200, 100, TRUE);
    browser.ShowWindow(SW_SHOW);
    EXPECT_TRUE(HasVisibleStyle(browser.m_hWnd));
    browser.ShowWindow(SW_HIDE);
    EXPECT_FALSE(HasVisibleStyle(browser.m_hWnd));
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"SetObjectRects", "DoVerb -1", "DoVerb -3"}));
    RECT place;
    ::GetWindowRect(browser.m_hWnd, &place);
    ::MapWindowPoints(nullptr, m_host.m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    const RECT expected{30, 40, 230, 140};
    EXPECT_TRUE(::EqualRect(&place, &expected));
    EXPECT_TRUE(::EqualRect(&browser.GetControlSite()->m_rect, &expected));
}

// The type lists end with a 0 terminator. Each call that fails a check (an unsupported argument
// type, an unsupported return type, or a null result pointer) is refused before the control sees
// anything, which the empty log confirms.
TEST_F(ControlSite, DispatchCallsCheckTheirTypesBeforeCalling) {
    COleControlSite* site = Make();
    ASSERT_NE(site, nullptr);
    const BYTE unsupported[] = {VT_I8, 0};
    const BYTE oneBool[] = {VTS_BOOL, 0};
    long number = 0;
    BSTR text = nullptr;
    m_log.calls.clear();
    EXPECT_EQ(site->InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, unsupported, 1LL),
              DISP_E_BADVARTYPE);
    EXPECT_EQ(site->InvokeHelper(1, DISPATCH_PROPERTYGET, VT_I4, &number, nullptr),
              DISP_E_BADVARTYPE);
    EXPECT_EQ(site->InvokeHelper(1, DISPATCH_PROPERTYGET, VT_BSTR, nullptr, nullptr), E_POINTER);
    EXPECT_TRUE(m_log.calls.empty());

    // A property put sends its value as the named DISPID_PROPERTYPUT argument, and TRUE arrives as
    // VARIANT_TRUE.
    EXPECT_EQ(site->InvokeHelper(5, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, oneBool, TRUE), S_OK);
    EXPECT_TRUE(m_log.lastNamedPut);
    EXPECT_EQ(m_log.lastArgTypes, std::vector<VARTYPE>{VT_BOOL});
    EXPECT_EQ(V_BOOL(&m_log.lastArgs[0]), VARIANT_TRUE);
    EXPECT_EQ(site->InvokeHelper(6, DISPATCH_PROPERTYGET, VT_BSTR, &text, nullptr), S_OK);
    // A BSTR result belongs to the caller, so UniqueBstr frees it.
    UniqueBstr owned(text);
    EXPECT_FALSE(m_log.lastNamedPut);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, L"fake");
    VARIANT any;
    ::VariantInit(&any);
    // A VT_VARIANT result is copied whole into the caller's variant, which must be cleared
    // afterwards.
    EXPECT_EQ(site->InvokeHelper(7, DISPATCH_PROPERTYGET, VT_VARIANT, &any, nullptr), S_OK);
    EXPECT_EQ(V_VT(&any), VT_BSTR);
    ::VariantClear(&any);
}

// A control the system cannot create leaves no site behind; the dialog goes on.
TEST_F(ControlSite, AControlThatCannotBeCreatedLeavesNothing) {
    // Snapshot, because s_nAlive carries counts over from earlier tests.
    const int alive = CountingSite::s_nAlive;
    // Arbitrary class id that the test expects creation to fail for.
    const CLSID nowhere = {0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 4}};
    EXPECT_EQ(m_host.GetControlContainer()->CreateControl(nowhere, kId, WS_CHILD, m_rect), nullptr);
    EXPECT_EQ(m_host.GetControlContainer()->FindItem(kId), nullptr);
    EXPECT_EQ(CountingSite::s_nAlive, alive);
}

// A manager that returns no site makes the container fall back to a plain COleControlSite.
class NoSiteManager : public COccManager {
public:
    COleControlSite* CreateSite(COleControlContainer*) override { return nullptr; }
};

TEST_F(ControlSite, WithoutASiteFromTheManagerThePlainSiteIsUsed) {
    NoSiteManager none;
    // When this object is destroyed it restores the product's manager, not the fixture's counting
    // one.
    ScopedOccManager scoped(&none);
    COleControlSite* site = Make();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(dynamic_cast<CCustomControlSite*>(site), nullptr);
    ComPtr<IUnknown> handler;
    EXPECT_EQ(site->ExternalQueryInterface(IID_IDocHostUIHandler, handler.PutVoid()),
              E_NOINTERFACE);
}

// Stands for a UI-active object that wants its keys first.
class KeyTaker final : public IOleInPlaceActiveObject {
public:
    explicit KeyTaker(HWND window) : m_window(window) {}
    STDMETHODIMP QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_cRef; }
    STDMETHODIMP_(ULONG) Release() override { return --m_cRef; }
    STDMETHODIMP GetWindow(HWND* hwnd) override {
        *hwnd = m_window;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // Returning S_OK tells the caller the key was consumed.
    STDMETHODIMP TranslateAccelerator(LPMSG) override {
        ++m_nKeys;
        return S_OK;
    }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    ULONG m_cRef = 0;
    int m_nKeys = 0;

private:
    HWND m_window;
};

// While an active object is set, only keyboard messages aimed at its own window go to it first;
// keys for other windows and mouse messages pass through untouched.
TEST_F(ControlSite, TheActiveObjectGetsTheKeysOfItsWindowFirst) {
    COleControlSite* site = Make(WS_CHILD | WS_VISIBLE);
    ASSERT_NE(site, nullptr);
    ComPtr<IOleInPlaceFrame> frame;
    ASSERT_EQ(site->ExternalQueryInterface(IID_IOleInPlaceFrame, frame.PutVoid()), S_OK);
    KeyTaker taker(site->GetWindowHandle());
    frame->SetActiveObject(&taker, L"item");
    // SetActiveObject holds exactly one reference.
    EXPECT_EQ(taker.m_cRef, 1u);

    MSG key{site->GetWindowHandle(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    MSG elsewhere{m_host.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    MSG mouse{site->GetWindowHandle(), WM_MOUSEMOVE, 0, 0, 0, {}};
    EXPECT_TRUE(m_host.PreTranslateMessage(&key));
    EXPECT_FALSE(m_host.GetControlContainer()->PreTranslateMessage(&elsewhere));
    EXPECT_FALSE(m_host.GetControlContainer()->PreTranslateMessage(&mouse));
    EXPECT_EQ(taker.m_nKeys, 1);

    // Clearing the object releases that reference and stops the routing, so m_nKeys stays at 1.
    frame->SetActiveObject(nullptr, nullptr);
    EXPECT_EQ(taker.m_cRef, 0u);
    EXPECT_FALSE(m_host.GetControlContainer()->PreTranslateMessage(&key));
    EXPECT_EQ(taker.m_nKeys, 1);
}

// The context names the dialog as the frame and gives no document window; both position and clip
// equal the creation rectangle {10, 20, 110, 70}.
TEST_F(ControlSite, TheControlIsPlacedInItsSiteRectangle) {
    COleControlSite* site = Make();
    ASSERT_NE(site, nullptr);
    ComPtr<IOleInPlaceSite> inPlace;
    ASSERT_EQ(site->ExternalQueryInterface(IID_IOleInPlaceSite, inPlace.PutVoid()), S_OK);
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> doc;
    RECT pos{}, clip{};
    OLEINPLACEFRAMEINFO info{};
    info.cb = sizeof(info);
    ASSERT_EQ(inPlace->GetWindowContext(frame.Put(), doc.Put(), &pos, &clip, &info), S_OK);
    EXPECT_TRUE(frame);
    EXPECT_FALSE(doc);
    EXPECT_TRUE(::EqualRect(&pos, &m_rect));
    EXPECT_TRUE(::EqualRect(&clip, &m_rect));
    EXPECT_EQ(info.hwndFrame, m_host.m_hWnd);
    EXPECT_EQ(inPlace->GetWindowContext(nullptr, nullptr, nullptr, nullptr, nullptr), E_POINTER);
    HWND window = nullptr;
    EXPECT_EQ(inPlace->GetWindow(&window), S_OK);
    EXPECT_EQ(window, m_host.m_hWnd);

    // OnPosRectChange stores the new rectangle in the site, and a null rectangle is refused with
    // E_POINTER.
    const RECT moved{1, 2, 51, 42};
    EXPECT_EQ(inPlace->OnPosRectChange(&moved), S_OK);
    EXPECT_TRUE(::EqualRect(&site->m_rect, &moved));
    EXPECT_EQ(inPlace->OnPosRectChange(nullptr), E_POINTER);
}

// Ambient properties are read through the site's IDispatch as property gets with no arguments.
TEST_F(ControlSite, AmbientPropertiesSayUserModeAndTheUsersLocale) {
    COleControlSite* site = Make();
    ASSERT_NE(site, nullptr);
    ComPtr<IDispatch> ambient;
    ASSERT_EQ(site->ExternalQueryInterface(IID_IDispatch, ambient.PutVoid()), S_OK);
    auto get = [&](DISPID id, VARIANT* out) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        return ambient->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, out, nullptr, nullptr);
    };
    struct {
        DISPID id;
        VARIANT_BOOL value;
    } flags[] = {{DISPID_AMBIENT_USERMODE, VARIANT_TRUE},
                 {DISPID_AMBIENT_UIDEAD, VARIANT_FALSE},
                 {DISPID_AMBIENT_SHOWHATCHING, VARIANT_FALSE},
                 {DISPID_AMBIENT_SHOWGRABHANDLES, VARIANT_FALSE}};
    for (const auto& f : flags) {
        VARIANT v;
        ::VariantInit(&v);
        EXPECT_EQ(get(f.id, &v), S_OK);
        EXPECT_EQ(V_VT(&v), VT_BOOL);
        EXPECT_EQ(V_BOOL(&v), f.value) << f.id;
    }
    VARIANT v;
    ::VariantInit(&v);
    EXPECT_EQ(get(DISPID_AMBIENT_LOCALEID, &v), S_OK);
    EXPECT_EQ(V_VT(&v), VT_I4);
    EXPECT_EQ(static_cast<LCID>(V_I4(&v)), ::GetUserDefaultLCID());
    ::VariantInit(&v);
    // An ambient the site does not answer gives DISP_E_MEMBERNOTFOUND and leaves the result
    // VT_EMPTY.
    EXPECT_EQ(get(DISPID_AMBIENT_BACKCOLOR, &v), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(V_VT(&v), VT_EMPTY);
    EXPECT_EQ(get(DISPID_AMBIENT_USERMODE, nullptr), E_POINTER);
}

} // namespace
