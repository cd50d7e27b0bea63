#pragma once
#include <unknwn.h>
#include <utility>

// Minimal owning COM pointer. Construction from a raw pointer adopts it (no AddRef);
// Copy() takes a new reference. Put() releases what is held before handing out the slot.
template <class T> class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(T* adopt) : m_p(adopt) {}
    static ComPtr Copy(T* p) {
        if (p)
            p->AddRef();
        return ComPtr(p);
    }
    ComPtr(const ComPtr& o) : m_p(o.m_p) {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(ComPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~ComPtr() { Reset(); }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    T** Put() {
        Reset();
        return &m_p;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    T* Detach() { return std::exchange(m_p, nullptr); }
    void Reset() {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    template <class U> ComPtr<U> As(REFIID iid) const {
        ComPtr<U> out;
        if (m_p)
            m_p->QueryInterface(iid, out.PutVoid());
        return out;
    }

private:
    T* m_p = nullptr;
};
