// The document host handler as the HTML engine meets it: found through the site, with
// every answer fixed, and the external object handed out.
#include "BrowserTestSupport.h"
#include "browser/CImpIDispatch.h"
#include "framework/COleControlContainer.h"
#include "framework/ComPtr.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sites are reference counted, so the test releases them through ExternalRelease instead of
// deleting them.
struct SiteRelease {
    void operator()(COleControlSite* site) const { site->ExternalRelease(); }
};
using SitePtr = std::unique_ptr<COleControlSite, SiteRelease>;

class DocHostUIHandler : public testing::Test {
protected:
    void SetUp() override {
        m_site.reset(ProductOccManager()->CreateSite(&m_container));
        ASSERT_NE(m_site, nullptr);
        ASSERT_EQ(m_site->ExternalQueryInterface(IID_IDocHostUIHandler, m_handler.PutVoid()), S_OK);
        // The external object is static and shared by every site, so TearDown clears it before
        // m_external, a fixture member, is destroyed.
        CCustomControlSite::SetExternal(&m_external);
    }
    void TearDown() override { CCustomControlSite::SetExternal(nullptr); }

    COleControlContainer m_container{nullptr};
    SitePtr m_site;
    // Declared after m_site, so it is destroyed first and drops its reference before the site's
    // final release.
    ComPtr<IDocHostUIHandler> m_handler;
    CImpIDispatch m_external;
};

TEST_F(DocHostUIHandler, OnlyTheCustomSiteHasIt) {
    EXPECT_NE(dynamic_cast<CCustomControlSite*>(m_site.get()), nullptr);
    SitePtr plain(new COleControlSite(&m_container));
    // Starts non-null so the test can show that a failed query clears it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(plain->ExternalQueryInterface(IID_IDocHostUIHandler, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

// The handler is a part of the site: same identity, same count, same interfaces.
TEST_F(DocHostUIHandler, SharesTheSitesIdentityAndCount) {
    // COM identity: IUnknown reached from the handler and from the site must be the same pointer.
    ComPtr<IUnknown> viaHandler = m_handler.As<IUnknown>(IID_IUnknown);
    ComPtr<IUnknown> viaSite;
    ASSERT_EQ(m_site->ExternalQueryInterface(IID_IUnknown, viaSite.PutVoid()), S_OK);
    EXPECT_EQ(viaHandler.Get(), viaSite.Get());
    const IID* siteInterfaces[] = {&IID_IOleClientSite, &IID_IOleInPlaceSite, &IID_IOleInPlaceFrame,
                                   &IID_IOleControlSite, &IID_IDispatch};
    for (const IID* iid : siteInterfaces) {
        ComPtr<IUnknown> part;
        EXPECT_EQ(m_handler->QueryInterface(*iid, part.PutVoid()), S_OK);
        EXPECT_TRUE(part);
    }
    // ExternalAddRef returns the new count, and the handler's AddRef and Release move that same
    // count.
    const ULONG before = m_site->ExternalAddRef();
    EXPECT_EQ(m_handler->AddRef(), before + 1);
    EXPECT_EQ(m_handler->Release(), before);
    m_site->ExternalRelease();
}

// Every field is preset to a recognisable value; only dwFlags and dwDoubleClick may change, and
// cbSize is not checked or rewritten.
TEST_F(DocHostUIHandler, GetHostInfoWritesOnlyFlagsAndDoubleClick) {
    wchar_t css[] = L"body{}";
    wchar_t ns[] = L"ns";
    DOCHOSTUIINFO info;
    info.cbSize = 0x1234;
    info.dwFlags = 0xFFFFFFFF;
    info.dwDoubleClick = 7;
    info.pchHostCss = css;
    info.pchHostNS = ns;
    EXPECT_EQ(m_handler->GetHostInfo(&info), S_OK);
    EXPECT_EQ(info.dwFlags, 0xCu);
    EXPECT_EQ(info.dwDoubleClick, 0u);
    EXPECT_EQ(info.cbSize, 0x1234u);
    EXPECT_EQ(info.pchHostCss, css);
    EXPECT_EQ(info.pchHostNS, ns);
    EXPECT_EQ(m_handler->GetHostInfo(nullptr), E_POINTER);
}

// All calls run while the array is initialised, in the order listed. TranslateAccelerator's
// S_FALSE means the key was not handled.
TEST_F(DocHostUIHandler, AnswersEveryQuestionAsTheLauncherDoes) {
    POINT pt{10, 10};
    MSG msg{};
    RECT border{};
    struct {
        const char* method;
        HRESULT got;
        HRESULT expected;
    } cases[] = {
        {"ShowContextMenu", m_handler->ShowContextMenu(0, &pt, nullptr, nullptr), S_OK},
        {"ShowUI", m_handler->ShowUI(0, nullptr, nullptr, nullptr, nullptr), S_OK},
        {"HideUI", m_handler->HideUI(), S_OK},
        {"UpdateUI", m_handler->UpdateUI(), S_OK},
        {"EnableModeless", m_handler->EnableModeless(TRUE), E_NOTIMPL},
        {"OnDocWindowActivate", m_handler->OnDocWindowActivate(TRUE), E_NOTIMPL},
        {"OnFrameWindowActivate", m_handler->OnFrameWindowActivate(TRUE), E_NOTIMPL},
        {"ResizeBorder", m_handler->ResizeBorder(&border, nullptr, TRUE), E_NOTIMPL},
        {"TranslateAccelerator", m_handler->TranslateAccelerator(&msg, nullptr, 0), S_FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.method;
}

TEST_F(DocHostUIHandler, DeclinedQuestionsLeaveTheirOutValuesAlone) {
    // A non-null marker that is never dereferenced; it shows that declined calls write nothing to
    // their out parameters.
    auto* marker = reinterpret_cast<void*>(0x5151);
    LPOLESTR key = static_cast<LPOLESTR>(marker);
    IDropTarget* drop = static_cast<IDropTarget*>(marker);
    LPWSTR urlOut = static_cast<LPWSTR>(marker);
    IDataObject* data = static_cast<IDataObject*>(marker);
    wchar_t urlIn[] = L"http://portal.example/";
    EXPECT_EQ(m_handler->GetOptionKeyPath(&key, 0), E_NOTIMPL);
    EXPECT_EQ(m_handler->GetDropTarget(nullptr, &drop), E_NOTIMPL);
    EXPECT_EQ(m_handler->TranslateUrl(0, urlIn, &urlOut), E_NOTIMPL);
    EXPECT_EQ(m_handler->FilterDataObject(nullptr, &data), E_NOTIMPL);
    EXPECT_EQ(key, marker);
    EXPECT_EQ(drop, marker);
    EXPECT_EQ(urlOut, marker);
    EXPECT_EQ(data, marker);
}

// Each GetExternal adds one reference, so two calls leave m_cRef at 2.
TEST_F(DocHostUIHandler, EachGetExternalHandsOutTheSameObjectWithOneReference) {
    IDispatch* first = nullptr;
    IDispatch* second = nullptr;
    EXPECT_EQ(m_handler->GetExternal(&first), S_OK);
    EXPECT_EQ(m_handler->GetExternal(&second), S_OK);
    EXPECT_EQ(first, static_cast<IDispatch*>(&m_external));
    EXPECT_EQ(second, first);
    EXPECT_EQ(m_external.m_cRef, 2);
}

// A null slot gives E_POINTER. With no object set, the result is S_FALSE with the slot nulled and
// no reference taken.
TEST_F(DocHostUIHandler, GetExternalWithoutAnObjectOrASlot) {
    EXPECT_EQ(m_handler->GetExternal(nullptr), E_POINTER);
    CCustomControlSite::SetExternal(nullptr);
    IDispatch* out = &m_external;
    EXPECT_EQ(m_handler->GetExternal(&out), S_FALSE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(m_external.m_cRef, 0);
}

// Every site of every later control hands out the one external object.
TEST_F(DocHostUIHandler, EverySiteHandsOutTheOneExternalObject) {
    // A site created later reads the same static external object.
    SitePtr other(ProductOccManager()->CreateSite(&m_container));
    ComPtr<IDocHostUIHandler> otherHandler;
    ASSERT_EQ(other->ExternalQueryInterface(IID_IDocHostUIHandler, otherHandler.PutVoid()), S_OK);
    ComPtr<IDispatch> a, b;
    m_handler->GetExternal(a.Put());
    otherHandler->GetExternal(b.Put());
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(a.Get(), static_cast<IDispatch*>(&m_external));
}

} // namespace
