/*
 * A background thread decodes the listed PNG resources in order and publishes each one under
 * m_lock by raising m_done and waking m_decoded. Take waits until m_done passes the item's index,
 * then moves the image out. Without a thread, m_done starts full, so Take never waits and decodes
 * the image itself.
 */
#include "skin/CPngDecodeWorker.h"
#include <objbase.h>
#include <utility>

CPngDecodeWorker::CPngDecodeWorker(HMODULE module, std::vector<UINT> ids) : m_module(module) {
    m_items.reserve(ids.size());
    for (UINT id : ids)
        m_items.push_back({id, {}});
    // Every item is in place before the thread starts, so the thread walks a vector that never
    // grows.
    m_thread.Reset(::CreateThread(nullptr, 0, &CPngDecodeWorker::Run, this, 0, nullptr));
    if (!m_thread)
        m_done = m_items.size(); // nothing will come: Take decodes for itself
}

CPngDecodeWorker::~CPngDecodeWorker() {
    if (m_thread)
        ::WaitForSingleObject(m_thread.Get(), INFINITE);
}

// The thread's own multithreaded apartment: WIC's objects need COM, and none of them
// leaves the thread.
DWORD WINAPI CPngDecodeWorker::Run(void* self) {
    auto* worker = static_cast<CPngDecodeWorker*>(self);
    const bool com = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    for (Item& item : worker->m_items) {
        CPremultipliedBitmap image =
            CPremultipliedBitmap::FromPngResource(worker->m_module, item.id);
        ::AcquireSRWLockExclusive(&worker->m_lock);
        item.image = std::move(image);
        ++worker->m_done;
        ::ReleaseSRWLockExclusive(&worker->m_lock);
        ::WakeAllConditionVariable(&worker->m_decoded);
    }
    if (com)
        ::CoUninitialize();
    return 0;
}

CPremultipliedBitmap CPngDecodeWorker::Take(UINT id) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].id != id)
            continue;
        ::AcquireSRWLockExclusive(&m_lock);
        // Decoding goes in order, so item i is done once m_done exceeds i: the item at index 2
        // waits until m_done reaches 3.
        while (m_done <= i)
            ::SleepConditionVariableSRW(&m_decoded, &m_lock, INFINITE, 0);
        CPremultipliedBitmap image = std::move(m_items[i].image);
        m_items[i].id = 0; // taken
        ::ReleaseSRWLockExclusive(&m_lock);
        return m_thread ? std::move(image) : CPremultipliedBitmap::FromPngResource(m_module, id);
    }
    return {};
}
