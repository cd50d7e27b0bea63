/*
 * Reads and sets the mute state of the game's named audio session on every active playback
 * endpoint through the Core Audio API. GameSessionVolumes collects one volume control per endpoint
 * where every lookup succeeds; ReadGameAudioState counts those controls and how many report muted,
 * and SetGameMuted applies one mute state to all of them. COM must already be initialised on the
 * calling thread for CoCreateInstance to succeed.
 */
#include "tests/tools/GameAudioState.h"
#include "framework/ComPtr.h"
#include "game/GameAudioSession.h"
#include <audiopolicy.h>
#include <mmdeviceapi.h>
#include <vector>

namespace {

// The session's volume control on every active render endpoint.
std::vector<ComPtr<ISimpleAudioVolume>> GameSessionVolumes() {
    std::vector<ComPtr<ISimpleAudioVolume>> volumes;
    ComPtr<IMMDeviceEnumerator> enumerator;
    ComPtr<IMMDeviceCollection> endpoints;
    UINT count = 0;
    // If the enumerator or the endpoint list cannot be had, the list is empty, which reads as zero
    // endpoints.
    if (FAILED(::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                                  __uuidof(IMMDeviceEnumerator), enumerator.PutVoid())) ||
        FAILED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, endpoints.Put())) ||
        FAILED(endpoints->GetCount(&count)))
        return volumes;
    for (UINT i = 0; i < count; ++i) {
        ComPtr<IMMDevice> endpoint;
        ComPtr<IAudioSessionManager> sessions;
        ComPtr<ISimpleAudioVolume> volume;
        // An endpoint where any step fails is skipped, so it counts neither as an endpoint nor as
        // muted.
        if (SUCCEEDED(endpoints->Item(i, endpoint.Put())) &&
            SUCCEEDED(endpoint->Activate(__uuidof(IAudioSessionManager), CLSCTX_INPROC_SERVER,
                                         nullptr, sessions.PutVoid())) &&
            SUCCEEDED(sessions->GetSimpleAudioVolume(&GameAudioSession(), FALSE, volume.Put())))
            volumes.push_back(std::move(volume));
    }
    return volumes;
}

} // namespace

GameAudioState ReadGameAudioState() {
    GameAudioState state;
    for (const ComPtr<ISimpleAudioVolume>& volume : GameSessionVolumes()) {
        BOOL muted = FALSE;
        ++state.endpoints;
        // An endpoint whose mute cannot be read still counts as an endpoint, but not as muted.
        if (SUCCEEDED(volume->GetMute(&muted)) && muted)
            ++state.muted;
    }
    return state;
}

void SetGameMuted(bool muted) {
    // The null event context passes no caller identity to session notifications.
    for (const ComPtr<ISimpleAudioVolume>& volume : GameSessionVolumes())
        volume->SetMute(muted, nullptr);
}
