#include "framework/CProcessAudioMute.h"
#include <mmdeviceapi.h>

// The enumerator is created through COM by its class id, so a system without the audio API
// (or with its library disabled) only sees that creation fail; nothing is linked to it.
std::vector<ComPtr<ISimpleAudioVolume>> CProcessAudioMute::SessionVolumes(const GUID& session) {
    std::vector<ComPtr<ISimpleAudioVolume>> volumes;
    ComPtr<IMMDeviceEnumerator> enumerator;
    ComPtr<IMMDeviceCollection> endpoints;
    UINT count = 0;
    if (FAILED(::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                                  __uuidof(IMMDeviceEnumerator), enumerator.PutVoid())) ||
        FAILED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, endpoints.Put())) ||
        FAILED(endpoints->GetCount(&count)))
        return volumes;
    for (UINT i = 0; i < count; ++i) {
        ComPtr<IMMDevice> endpoint;
        ComPtr<IAudioSessionManager> sessions;
        ComPtr<ISimpleAudioVolume> volume;
        if (SUCCEEDED(endpoints->Item(i, endpoint.Put())) &&
            SUCCEEDED(endpoint->Activate(__uuidof(IAudioSessionManager), CLSCTX_INPROC_SERVER,
                                         nullptr, sessions.PutVoid())) &&
            SUCCEEDED(sessions->GetSimpleAudioVolume(&session, FALSE, volume.Put())))
            volumes.push_back(std::move(volume));
    }
    return volumes;
}

void CProcessAudioMute::Mute() {
    for (ComPtr<ISimpleAudioVolume>& volume : SessionVolumes(m_session)) {
        BOOL muted = TRUE;
        // Muted already, by the player or by an earlier call: not ours to unmute later.
        if (FAILED(volume->GetMute(&muted)) || muted)
            continue;
        if (SUCCEEDED(volume->SetMute(TRUE, nullptr)))
            m_silenced.push_back(std::move(volume));
    }
}

// A session whose endpoint has gone refuses the call; there is nothing left to unmute there.
void CProcessAudioMute::Restore() {
    for (const ComPtr<ISimpleAudioVolume>& volume : m_silenced)
        volume->SetMute(FALSE, nullptr);
    m_silenced.clear();
}
