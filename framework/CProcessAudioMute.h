#pragma once
#include "framework/ComPtr.h"
#include <windows.h>
#include <audiopolicy.h>
#include <vector>

// Silences one audio session of this process on every active render endpoint and later
// gives each session back the mute state it had: a session the player had muted is never
// touched, so it stays muted. Restoring runs once however often it is asked for, and the
// object restores when it ends.
//
// Used on a thread where COM is initialised (the launcher's window thread is OLE-initialised)
// and ended before COM is. Without COM on the thread, without an audio device, or with an
// audio service that fails, nothing happens and nothing is reported.
class CProcessAudioMute {
public:
    // GUID_NULL names the process's default session, which every stream that names no session
    // of its own joins: the hosted browser's sounds play there.
    explicit CProcessAudioMute(const GUID& session = GUID_NULL) : m_session(session) {}
    ~CProcessAudioMute() { Restore(); }
    CProcessAudioMute(const CProcessAudioMute&) = delete;
    CProcessAudioMute& operator=(const CProcessAudioMute&) = delete;

    void Mute();
    void Restore();

    // The session's volume control on every active render endpoint; an endpoint that fails
    // on the way is left out, and no endpoints at all (or no audio API) give none.
    static std::vector<ComPtr<ISimpleAudioVolume>> SessionVolumes(const GUID& session);

private:
    GUID m_session;
    // The sessions this object muted, to be unmuted again.
    std::vector<ComPtr<ISimpleAudioVolume>> m_silenced;
};
