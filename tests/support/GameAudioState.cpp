/*
 * Reads and sets the mute state of the game's audio session on each endpoint, using the volumes
 * CProcessAudioMute finds for that session.
 */
#include "tests/support/GameAudioState.h"
#include "framework/CProcessAudioMute.h"
#include "game/GameAudioSession.h"

namespace {

std::vector<ComPtr<ISimpleAudioVolume>> GameSessionVolumes() {
    return CProcessAudioMute::SessionVolumes(GameAudioSession());
}

} // namespace

GameAudioState ReadGameAudioState() {
    GameAudioState state;
    for (const ComPtr<ISimpleAudioVolume>& volume : GameSessionVolumes()) {
        BOOL muted = FALSE;
        ++state.endpoints;
        // An endpoint whose GetMute fails still counts as an endpoint, but not as muted.
        if (SUCCEEDED(volume->GetMute(&muted)) && muted)
            ++state.muted;
    }
    return state;
}

void SetGameMuted(bool muted) {
    for (const ComPtr<ISimpleAudioVolume>& volume : GameSessionVolumes())
        volume->SetMute(muted, nullptr);
}
