/*
 * Searches a site's interface map and then each base map in turn; the first matching id wins, and
 * the result is null when none matches.
 */
#include "framework/InterfaceMap.h"

IUnknown* InterfaceMap::Find(COleControlSite& site, REFIID iid) const {
    for (const InterfaceMap* map = this; map; map = map->m_base) {
        for (const InterfaceMapEntry& e : map->m_entries) {
            if (::IsEqualIID(*e.iid, iid))
                return e.part(site);
        }
    }
    return nullptr;
}
