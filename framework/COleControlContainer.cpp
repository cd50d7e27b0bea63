/*
 * Holds a window's ActiveX control sites, each with one counted reference. Creation takes a site
 * from the installed manager, or a plain site, and keeps it only if its control starts. Lookup is
 * by control id. Destruction tears a site down and drops that reference. Key messages go first to
 * the object recorded by SetActiveObject.
 */
#include "framework/COleControlContainer.h"
#include "framework/COccManager.h"
#include "framework/COleControlSite.h"
#include "framework/CWnd.h"
#include <algorithm>
#include <new>

void COleControlContainer::SiteRelease::operator()(COleControlSite* site) const {
    // The site frees itself when this release takes its count to zero.
    site->ExternalRelease();
}

COleControlContainer::COleControlContainer(CWnd* wnd) : m_pWnd(wnd) {}

COleControlContainer::~COleControlContainer() {
    m_pActiveObject.Reset();
    // Sites end last first; each DestroySite call shrinks the list, so the loop ends.
    while (!m_sites.empty())
        DestroySite(m_sites.back().get());
}

COleControlSite* COleControlContainer::CreateControl(REFCLSID clsid, UINT id, DWORD style,
                                                     const RECT& rect) {
    COccManager* manager = AfxGetOccManager();
    SitePtr site(manager ? manager->CreateSite(this) : nullptr);
    if (!site)
        site.reset(new (std::nothrow) COleControlSite(this));
    if (!site)
        return nullptr;
    if (FAILED(site->CreateControl(clsid, id, style, rect))) {
        // A half-made control is still torn down, and returning releases the site.
        site->Teardown();
        return nullptr;
    }
    m_sites.push_back(std::move(site));
    return m_sites.back().get();
}

COleControlSite* COleControlContainer::FindItem(UINT id) const {
    for (const SitePtr& site : m_sites) {
        // When ids repeat, the first site created wins.
        if (site->m_nID == id)
            return site.get();
    }
    return nullptr;
}

// The site leaves the list before its control ends, so nothing reached from the
// control's last calls finds it half gone; its last reference goes at the end.
void COleControlContainer::DestroySite(COleControlSite* site) {
    auto it = std::find_if(m_sites.begin(), m_sites.end(),
                           [site](const SitePtr& p) { return p.get() == site; });
    if (it == m_sites.end())
        return;
    SitePtr ending = std::move(*it);
    m_sites.erase(it);
    ending->Teardown();
}

void COleControlContainer::SetActiveObject(IOleInPlaceActiveObject* object) {
    m_pActiveObject = ComPtr<IOleInPlaceActiveObject>::Copy(object);
}

BOOL COleControlContainer::PreTranslateMessage(MSG* msg) {
    if (!msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !m_pActiveObject)
        return FALSE;
    // A local reference keeps the object alive if translation changes the active object.
    ComPtr<IOleInPlaceActiveObject> active = m_pActiveObject;
    HWND window = nullptr;
    if (FAILED(active->GetWindow(&window)) || !window)
        return FALSE;
    if (msg->hwnd != window && !::IsChild(window, msg->hwnd))
        return FALSE;
    // Only S_OK counts as handled; S_FALSE lets the key go on.
    return active->TranslateAccelerator(msg) == S_OK;
}
