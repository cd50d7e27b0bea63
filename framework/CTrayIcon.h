#pragma once
#include <windows.h>
#include <shellapi.h>

// One notification-area icon with the record that describes it; the icon is deleted when
// the object ends.
class CTrayIcon {
public:
    CTrayIcon() = default;
    ~CTrayIcon() { Delete(); }
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Describes the icon (its window, id, callback message, image and tip) and shows it.
    BOOL Add(HWND owner, UINT id, UINT callbackMessage, HICON icon, const wchar_t* tip);
    // A restarted shell has forgotten every icon; puts ours back if it was shown.
    BOOL Restore();
    // Harmless when the icon is not there, so it may run any number of times.
    void Delete();

    NOTIFYICONDATAW& Record() { return m_record; }

private:
    NOTIFYICONDATAW m_record{};
    bool m_bAdded = false;
};
