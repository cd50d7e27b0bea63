// The event sink of a real WebBrowser control, fed the way a browser engine or a hostile
// page could feed it.
#include "BrowserTestSupport.h"
#include "framework/CControlEventSink.h"
#include "framework/COleControlSite.h"
#include "framework/ComPtr.h"
#include "framework/UniqueBstr.h"
#include "res/resource.h"
#include <exdisp.h>
#include <exdispid.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One dialog is shared by the whole suite, so SetUp clears every record and m_cancelIf that
// earlier tests changed.
class EventSink : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dialog = new BrowserHostDialog(IDD_GAME_DIALOG);
        // Failure here is caught by SetUp's assertion on the control site.
        s_dialog->Create(IDD_GAME_DIALOG);
    }
    static void TearDownTestSuite() {
        delete s_dialog;
        s_dialog = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(s_dialog->m_browser.GetControlSite(), nullptr);
        // Copy adds a reference, so the sink stays valid for the whole test.
        m_sink =
            ComPtr<CControlEventSink>::Copy(s_dialog->m_browser.GetControlSite()->GetEventSink());
        ASSERT_TRUE(m_sink);
        s_dialog->m_before.clear();
        s_dialog->m_navigateComplete.clear();
        s_dialog->m_documentComplete.clear();
        s_dialog->m_completeDisp.clear();
        s_dialog->m_cancelIf = nullptr;
    }

    // BeforeNavigate2's seven arguments, last first, around the given URL and Cancel slots.
    HRESULT FireBeforeNavigate2(const VARIANT& url, const VARIANT& cancel) {
        // Arguments run last-first: args[0] is Cancel, args[5] the URL and args[6] a null frame,
        // and the rest stay empty. The copies are shallow, so the caller keeps ownership.
        VARIANTARG args[7];
        for (VARIANTARG& a : args)
            ::VariantInit(&a);
        args[0] = cancel;
        args[5] = url;
        V_VT(&args[6]) = VT_DISPATCH;
        V_DISPATCH(&args[6]) = nullptr;
        DISPPARAMS params{args, nullptr, 7, 0};
        return m_sink->Invoke(DISPID_BEFORENAVIGATE2, IID_NULL, LOCALE_USER_DEFAULT,
                              DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
    // Both fields are set, so no VariantInit is needed; the result owns nothing.
    static VARIANT ByRef(VARIANT* target) {
        VARIANT v;
        V_VT(&v) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&v) = target;
        return v;
    }
    static VARIANT CancelSlot(VARIANT_BOOL* slot) {
        VARIANT v;
        V_VT(&v) = VT_BYREF | VT_BOOL;
        V_BOOLREF(&v) = slot;
        return v;
    }

    static BrowserHostDialog* s_dialog;
    ComPtr<CControlEventSink> m_sink;
};

BrowserHostDialog* EventSink::s_dialog = nullptr;

TEST_F(EventSink, IsConnectedAsTheBrowsersEventInterface) {
    const IID* answered[] = {&IID_IUnknown, &IID_IDispatch, &DIID_DWebBrowserEvents2};
    for (const IID* iid : answered) {
        ComPtr<IUnknown> out;
        EXPECT_EQ(m_sink->QueryInterface(*iid, out.PutVoid()), S_OK);
    }
    ComPtr<IUnknown> out;
    // A refused query must also leave the out pointer null.
    EXPECT_EQ(m_sink->QueryInterface(IID_IOleObject, out.PutVoid()), E_NOINTERFACE);
    EXPECT_FALSE(out);
}

// The forms the address argument can take when it reaches the sink.
enum class UrlShape {
    ByRefVariant,
    Direct,
    BstrByRef,
    ByRefTwice,
    NullRef,
    NullString,
    Number,
    Empty,
    Loop
};

// The handler gets the address's string, or VT_EMPTY when there is none to get.
TEST_F(EventSink, TheAddressArrivesAsAStringOrNotAtAll) {
    const struct {
        const char* what;
        UrlShape shape;
        bool arrives;
    } cases[] = {
        {"ByRefVariant", UrlShape::ByRefVariant, true},
        {"Direct", UrlShape::Direct, true},
        {"BstrByRef", UrlShape::BstrByRef, true},
        {"ByRefTwice", UrlShape::ByRefTwice, true},
        {"NullRef", UrlShape::NullRef, false},
        {"NullString", UrlShape::NullString, false},
        {"Number", UrlShape::Number, false},
        {"Empty", UrlShape::Empty, false},
        {"LoopOfReferences", UrlShape::Loop, false},
    };
    const wchar_t address[] = L"http://portal.example/go?client=1";
    UniqueBstr text(::SysAllocString(address));
    // Each case starts from a cleared record and checks that the handler receives a plain BSTR
    // variant or VT_EMPTY.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s_dialog->m_before.clear();
        BSTR bstr = text.Get();
        VARIANT inner;
        V_VT(&inner) = VT_BSTR;
        V_BSTR(&inner) = bstr;
        VARIANT middle = ByRef(&inner);
        VARIANT url;
        switch (c.shape) {
        case UrlShape::ByRefVariant:
            url = ByRef(&inner);
            break;
        case UrlShape::Direct:
            url = inner;
            break;
        case UrlShape::BstrByRef:
            V_VT(&url) = VT_BYREF | VT_BSTR;
            V_BSTRREF(&url) = &bstr;
            break;
        case UrlShape::ByRefTwice:
            url = ByRef(&middle);
            break;
        case UrlShape::NullRef:
            url = ByRef(nullptr);
            break;
        case UrlShape::NullString:
            V_VT(&url) = VT_BSTR;
            V_BSTR(&url) = nullptr;
            break;
        case UrlShape::Number:
            V_VT(&url) = VT_I4;
            V_I4(&url) = 42;
            break;
        case UrlShape::Empty:
            ::VariantInit(&url);
            break;
        // The variant refers to itself; FireBeforeNavigate2 copies it into args[5], which still
        // points at url, so following the references never ends in a string.
        case UrlShape::Loop:
            V_VT(&url) = VT_BYREF | VT_VARIANT;
            V_VARIANTREF(&url) = &url;
            break;
        }
        VARIANT_BOOL cancel = VARIANT_FALSE;
        EXPECT_EQ(FireBeforeNavigate2(url, CancelSlot(&cancel)), S_OK);
        ASSERT_EQ(s_dialog->m_before.size(), 1u);
        EXPECT_EQ(s_dialog->m_before[0].urlType, c.arrives ? VT_BSTR : VT_EMPTY);
        EXPECT_EQ(s_dialog->m_before[0].url, c.arrives ? address : L"");
    }
}

TEST_F(EventSink, AMegabyteAddressArrivesWhole) {
    // 1 << 20 is 1,048,576 characters after a 25-character prefix; the whole string is compared,
    // so any truncation fails.
    std::wstring address = L"http://portal.example/?q=" + std::wstring(1 << 20, L'a');
    UniqueBstr text(::SysAllocStringLen(address.data(), static_cast<UINT>(address.size())));
    VARIANT inner;
    V_VT(&inner) = VT_BSTR;
    V_BSTR(&inner) = text.Get();
    VARIANT_BOOL cancel = VARIANT_FALSE;
    EXPECT_EQ(FireBeforeNavigate2(ByRef(&inner), CancelSlot(&cancel)), S_OK);
    ASSERT_EQ(s_dialog->m_before.size(), 1u);
    EXPECT_EQ(s_dialog->m_before[0].url, address);
}

// A decision of -1 leaves m_cancelIf null. cancelIn records Cancel as it arrived, before the
// handler runs.
TEST_F(EventSink, TheHandlersCancelGoesBackToTheCaller) {
    const struct {
        const char* what;
        VARIANT_BOOL before;
        int decision; // -1 leave it, 0 clear it, 1 set it
        VARIANT_BOOL after;
    } cases[] = {
        {"SetFromFalse", VARIANT_FALSE, 1, VARIANT_TRUE},
        {"LeftFalse", VARIANT_FALSE, -1, VARIANT_FALSE},
        {"LeftTrue", VARIANT_TRUE, -1, VARIANT_TRUE},
        {"ClearedFromTrue", VARIANT_TRUE, 0, VARIANT_FALSE},
        {"OddTrueValueIsNormalised", 1, -1, VARIANT_TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s_dialog->m_before.clear();
        s_dialog->m_cancelIf = nullptr;
        if (c.decision >= 0) {
            const bool cancel = c.decision == 1;
            s_dialog->m_cancelIf = [cancel](const std::wstring&) { return cancel; };
        }
        VARIANT url;
        ::VariantInit(&url);
        VARIANT_BOOL slot = c.before;
        EXPECT_EQ(FireBeforeNavigate2(url, CancelSlot(&slot)), S_OK);
        ASSERT_EQ(s_dialog->m_before.size(), 1u);
        EXPECT_EQ(s_dialog->m_before[0].cancelIn, c.before != VARIANT_FALSE);
        EXPECT_EQ(slot, c.after);
    }
}

// Cancel passed as a reference to a VT_BOOL variant is written inside that variant.
TEST_F(EventSink, CancelInsideAVariantIsWrittenThere) {
    s_dialog->m_cancelIf = [](const std::wstring&) { return true; };
    VARIANT inner;
    V_VT(&inner) = VT_BOOL;
    V_BOOL(&inner) = VARIANT_FALSE;
    VARIANT url;
    ::VariantInit(&url);
    EXPECT_EQ(FireBeforeNavigate2(url, ByRef(&inner)), S_OK);
    EXPECT_EQ(V_BOOL(&inner), VARIANT_TRUE);
}

// A null bool reference and a plain VT_I4 both still run the handler, and the number comes back
// unchanged as 5.
TEST_F(EventSink, AnUnusableCancelSlotStillLetsTheHandlerRun) {
    s_dialog->m_cancelIf = [](const std::wstring&) { return true; };
    VARIANT url;
    ::VariantInit(&url);
    VARIANT number;
    V_VT(&number) = VT_I4;
    V_I4(&number) = 5;
    EXPECT_EQ(FireBeforeNavigate2(url, CancelSlot(nullptr)), S_OK);
    EXPECT_EQ(FireBeforeNavigate2(url, number), S_OK);
    EXPECT_EQ(s_dialog->m_before.size(), 2u);
    EXPECT_EQ(V_I4(&number), 5);
}

// Every case presets the result to VT_I4 9, which must survive untouched. A missing params or
// array gives E_INVALIDARG, a count the event does not take gives DISP_E_BADPARAMCOUNT, and an
// event with no map entry is accepted with S_OK.
TEST_F(EventSink, MalformedCallsAreDropped) {
    VARIANTARG two[2];
    ::VariantInit(&two[0]);
    ::VariantInit(&two[1]);
    DISPPARAMS twoArgs{two, nullptr, 2, 0};
    DISPPARAMS noArray{nullptr, nullptr, 7, 0};
    VARIANTARG seven[7];
    for (VARIANTARG& a : seven)
        ::VariantInit(&a);
    DISPPARAMS sevenArgs{seven, nullptr, 7, 0};
    struct {
        const char* what;
        DISPID id;
        DISPPARAMS* params;
        HRESULT expected;
    } cases[] = {
        {"noParams", DISPID_BEFORENAVIGATE2, nullptr, E_INVALIDARG},
        {"noArray", DISPID_BEFORENAVIGATE2, &noArray, E_INVALIDARG},
        {"tooFew", DISPID_BEFORENAVIGATE2, &twoArgs, DISP_E_BADPARAMCOUNT},
        {"tooMany", DISPID_NAVIGATECOMPLETE2, &sevenArgs, DISP_E_BADPARAMCOUNT},
        {"noParamsComplete", DISPID_DOCUMENTCOMPLETE, nullptr, E_INVALIDARG},
        {"unhandledEvent", DISPID_NAVIGATEERROR, &sevenArgs, S_OK},
    };
    for (const auto& c : cases) {
        VARIANT result;
        V_VT(&result) = VT_I4;
        V_I4(&result) = 9;
        EXPECT_EQ(m_sink->Invoke(c.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, c.params,
                                 &result, nullptr, nullptr),
                  c.expected)
            << c.what;
        EXPECT_EQ(V_VT(&result), VT_I4) << c.what;
    }
    // None of the malformed calls reached a handler.
    EXPECT_TRUE(s_dialog->m_before.empty());
    EXPECT_TRUE(s_dialog->m_navigateComplete.empty());
    EXPECT_TRUE(s_dialog->m_documentComplete.empty());
}

// All three calls share args, so only args[1] changes between them; the frame arrives either
// directly or by reference, and any other type gives nullptr.
TEST_F(EventSink, TheFramePointerArrivesDirectOrByReferenceAndNothingElse) {
    auto browser =
        ComPtr<IOleObject>::Copy(s_dialog->m_browser.GetControlSite()->GetControlObject())
            .As<IDispatch>(IID_IDispatch);
    IDispatch* raw = browser.Get();
    VARIANT url;
    ::VariantInit(&url);
    VARIANTARG args[2];
    args[0] = url;
    DISPPARAMS params{args, nullptr, 2, 0};
    V_VT(&args[1]) = VT_DISPATCH;
    V_DISPATCH(&args[1]) = raw;
    m_sink->Invoke(DISPID_NAVIGATECOMPLETE2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr,
                   nullptr, nullptr);
    V_VT(&args[1]) = VT_BYREF | VT_DISPATCH;
    V_DISPATCHREF(&args[1]) = &raw;
    m_sink->Invoke(DISPID_NAVIGATECOMPLETE2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr,
                   nullptr, nullptr);
    V_VT(&args[1]) = VT_I4;
    V_I4(&args[1]) = 3;
    m_sink->Invoke(DISPID_NAVIGATECOMPLETE2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr,
                   nullptr, nullptr);
    EXPECT_EQ(s_dialog->m_completeDisp, (std::vector<IDispatch*>{raw, raw, nullptr}));
    // The URL argument is VT_EMPTY every time, so each recorded address is "".
    EXPECT_EQ(s_dialog->m_navigateComplete, (std::vector<std::wstring>{L"", L"", L""}));
}

// A sink still held by someone after its control has gone drops what it is sent.
TEST(EventSinkAfterTheDialog, DropsLateEvents) {
    BrowserHostDialog dlg(IDD_GAME_DIALOG);
    ASSERT_TRUE(dlg.Create(IDD_GAME_DIALOG));
    auto sink = ComPtr<CControlEventSink>::Copy(dlg.m_browser.GetControlSite()->GetEventSink());
    ASSERT_TRUE(sink);
    dlg.DestroyWindow();
    VARIANTARG args[2];
    ::VariantInit(&args[0]);
    ::VariantInit(&args[1]);
    DISPPARAMS params{args, nullptr, 2, 0};
    EXPECT_EQ(sink->Invoke(DISPID_NAVIGATECOMPLETE2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr,
                           nullptr, nullptr),
              S_OK);
    EXPECT_TRUE(dlg.m_navigateComplete.empty());
}

} // namespace

namespace {

// Handler signatures take two arguments and seven arguments, the shapes of the events they are
// mapped to.
class MapHost : public CWnd {
public:
    std::string m_last;
    void OnA(IDispatch*, VARIANT*) { m_last = "A"; }
    void OnB(IDispatch*, VARIANT*) { m_last = "B"; }
    void OnC(IDispatch*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, BOOL*) { m_last = "C"; }
};

// Lookup is keyed by control id and dispid, and the derived entries are searched before the base
// map's. An entry the derived map lacks falls through to the base, and the base never sees the
// derived entries.
TEST(EventSinkMapLookup, OwnEntriesComeBeforeTheBaseMap) {
    const EventSinkMap base(nullptr, {OnEvent(1, DISPID_NAVIGATECOMPLETE2, &MapHost::OnA),
                                      OnEvent(1, DISPID_DOCUMENTCOMPLETE, &MapHost::OnA)});
    const EventSinkMap derived(&base, {OnEvent(1, DISPID_NAVIGATECOMPLETE2, &MapHost::OnB),
                                       OnEvent(2, DISPID_BEFORENAVIGATE2, &MapHost::OnC)});
    MapHost host;
    // Zero-initialised VARIANTARGs are VT_EMPTY, enough for handlers that ignore their arguments.
    VARIANTARG args[2] = {};
    DISPPARAMS params{args, nullptr, 2, 0};
    derived.Find(1, DISPID_NAVIGATECOMPLETE2)->Dispatch(host, &params);
    EXPECT_EQ(host.m_last, "B");
    derived.Find(1, DISPID_DOCUMENTCOMPLETE)->Dispatch(host, &params);
    EXPECT_EQ(host.m_last, "A");
    // The entry for OnC reports 7 arguments, the number of parameters OnC takes.
    EXPECT_EQ(derived.Find(2, DISPID_BEFORENAVIGATE2)->argCount, 7u);
    EXPECT_EQ(derived.Find(2, DISPID_NAVIGATECOMPLETE2), nullptr);
    EXPECT_EQ(derived.Find(3, DISPID_BEFORENAVIGATE2), nullptr);
    EXPECT_EQ(base.Find(2, DISPID_BEFORENAVIGATE2), nullptr);
}

} // namespace
