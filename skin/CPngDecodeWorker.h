#pragma once
#include "framework/Handles.h"
#include "skin/CPremultipliedBitmap.h"
#include <vector>

// Decodes PNG resources on a thread of its own, one after another in the order given, so
// that each is ready, or nearly, by the time a window needs it. The thread touches no
// window: it only wakes whoever waits for an image. Should the thread not start, each
// image is decoded by the thread that takes it.
class CPngDecodeWorker {
public:
    CPngDecodeWorker(HMODULE module, std::vector<UINT> ids);
    // Waits for the thread: the images it decodes live in this object.
    ~CPngDecodeWorker();
    CPngDecodeWorker(const CPngDecodeWorker&) = delete;
    CPngDecodeWorker& operator=(const CPngDecodeWorker&) = delete;

    // Image `id` once decoded, handed over; empty if it did not decode, was not asked
    // for, or was taken already. The calling thread needs COM.
    CPremultipliedBitmap Take(UINT id);
    // The module whose resources the thread decodes.
    HMODULE Module() const { return m_module; }

private:
    struct Item {
        UINT id;
        CPremultipliedBitmap image;
    };

    static DWORD WINAPI Run(void* self);

    HMODULE m_module;
    std::vector<Item> m_items; // fixed in size once the thread runs
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_decoded = CONDITION_VARIABLE_INIT;
    size_t m_done = 0; // items decoded so far, in order; under m_lock
    UniqueKernelHandle m_thread;
};
