#pragma once
#include <windows.h>
#include <shellapi.h>

// One notification-area icon, described by a record its owner fills; the icon is
// deleted when the object ends. The record must outlive the object.
class CTrayIcon {
public:
    explicit CTrayIcon(NOTIFYICONDATAW& record) : m_record(record) {}
    ~CTrayIcon() { Delete(); }
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    BOOL Add();
    // A restarted shell has forgotten every icon; puts ours back if it was shown.
    BOOL Restore();
    // Harmless when the icon is not there, so it may run any number of times.
    void Delete();

private:
    NOTIFYICONDATAW& m_record;
    bool m_bAdded = false;
};
