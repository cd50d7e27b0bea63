#pragma once
#include <oleauto.h>

// Owns one VARIANT: initialised empty, cleared when it goes.
class CVariant {
public:
    CVariant() { ::VariantInit(&m_v); }
    ~CVariant() { ::VariantClear(&m_v); }
    CVariant(const CVariant&) = delete;
    CVariant& operator=(const CVariant&) = delete;

    VARIANT* Get() { return &m_v; }
    const VARIANT* Get() const { return &m_v; }
    // Hands the value out to a slot the caller owns; this one is left empty.
    void Detach(VARIANT* to) {
        *to = m_v;
        ::VariantInit(&m_v);
    }

private:
    VARIANT m_v;
};
