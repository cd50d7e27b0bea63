#pragma once
#include <unknwn.h>
#include <initializer_list>
#include <vector>

class COleControlSite;

// Which nested interface object of a control site answers an interface id.
struct InterfaceMapEntry {
    const IID* iid;
    IUnknown* (*part)(COleControlSite& site);
};

// A site class's interfaces: its own entries, then its base class's map.
class InterfaceMap {
public:
    InterfaceMap(const InterfaceMap* base, std::initializer_list<InterfaceMapEntry> entries)
        : m_base(base), m_entries(entries) {}
    IUnknown* Find(COleControlSite& site, REFIID iid) const;

private:
    const InterfaceMap* m_base;
    std::vector<InterfaceMapEntry> m_entries;
};

template <class M> struct InterfaceMemberOf;
template <class T, class P> struct InterfaceMemberOf<P T::*> { using Class = T; };

// Entry maker: InterfaceEntry<&CMySite::m_xPart>(IID_IPart).
template <auto Member> InterfaceMapEntry InterfaceEntry(const IID& iid) {
    using T = typename InterfaceMemberOf<decltype(Member)>::Class;
    return {&iid,
            [](COleControlSite& site) -> IUnknown* { return &(static_cast<T&>(site).*Member); }};
}
