/*
 * Test-side message loops that run the login window's pre-translation before dispatching, so
 * keyboard handling behaves as under the real modal loop.
 */
#include "tests/support/MessagePump.h"
#include "framework/CWnd.h"

// A quit message is posted again and ends the wait, so the test can still read its code.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        if (::GetTickCount64() >= deadline)
            return false;
        MSG msg;
        // With nothing queued, the wait lasts at most 10 ms, so done() and the deadline are
        // checked again soon without a busy spin.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            // The wait ends on quit even if done() is still false, reporting whatever done() says
            // at that moment.
            return done();
        }
        if (!CWnd::WalkPreTranslateTree(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return true;
}

void PumpPending() {
    MSG msg;
    // Peeking without removing first leaves a WM_QUIT in the queue for the caller instead of
    // consuming it.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        if (!CWnd::WalkPreTranslateTree(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}
