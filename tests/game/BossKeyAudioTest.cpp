// The boss key silences the game while it hides it. The game's session is the test
// builds' named one (tests/tools/TestAudioSession.cpp), read back here through look-ups of
// the tests' own. The BossKeyAudio cases run with an ALSA null device, which gives Wine an
// active render endpoint; the others with no ALSA device at all.
#include "app/CLoginApp.h"
#include "framework/ComPtr.h"
#include "game/CGameDialog.h"
#include "game/GameAudioSession.h"
#include "login/GameHandOff.h"
#include "tests/game/GameTestSupport.h"
#include <audiopolicy.h>
#include <gtest/gtest.h>
#include <mmdeviceapi.h>
#include <vector>

namespace {

// The session's volume control on every active render endpoint.
std::vector<ComPtr<ISimpleAudioVolume>> GameSessionVolumes() {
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
            SUCCEEDED(sessions->GetSimpleAudioVolume(&GameAudioSession(), FALSE, volume.Put())))
            volumes.push_back(std::move(volume));
    }
    return volumes;
}

// Muted on every endpoint (true), on none (false); mixed states fail the test.
bool GameIsMuted() {
    const std::vector<ComPtr<ISimpleAudioVolume>> volumes = GameSessionVolumes();
    EXPECT_FALSE(volumes.empty());
    int muted = 0;
    for (const ComPtr<ISimpleAudioVolume>& volume : volumes) {
        BOOL state = FALSE;
        EXPECT_EQ(volume->GetMute(&state), S_OK);
        muted += state != FALSE;
    }
    EXPECT_TRUE(muted == 0 || muted == static_cast<int>(volumes.size())) << "mixed mute states";
    return muted != 0;
}

void SetGameMuted(bool muted) {
    for (const ComPtr<ISimpleAudioVolume>& volume : GameSessionVolumes())
        EXPECT_EQ(volume->SetMute(muted, nullptr), S_OK);
}

void PressBossKey(const CGameDialog& game) {
    ::SendMessageW(game.m_hWnd, WM_HOTKEY, game.m_nHotKeyBoss, MAKELPARAM(0, VK_F10));
}

class BossKeyAudio : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_FALSE(GameSessionVolumes().empty()) << "no audio endpoint: no ALSA null device?";
        SetGameMuted(GetParam());
    }
    void TearDown() override {
        theApp.DestroyGameWindow();
        SetGameMuted(false);
    }
};

// Hidden, the game is silent; shown, it sounds as it did before: a player who had muted it
// keeps it muted.
TEST_P(BossKeyAudio, HidingSilencesTheGameAndShowingGivesItsSoundBack) {
    const bool mutedBefore = GetParam();
    CGameDialog* game = ShowGameWindow();
    for (int round = 0; round < 2; ++round) {
        PressBossKey(*game);
        ASSERT_FALSE(game->IsWindowVisible());
        EXPECT_TRUE(GameIsMuted());
        PressBossKey(*game);
        ASSERT_TRUE(game->IsWindowVisible());
        EXPECT_EQ(GameIsMuted(), mutedBefore);
    }
}

// Going back to server choice, or quitting, while the game is hidden leaves nothing muted
// for later.
TEST_P(BossKeyAudio, TheGameWindowGoingGivesTheSoundBack) {
    CGameDialog* game = ShowGameWindow();
    PressBossKey(*game);
    ASSERT_TRUE(GameIsMuted());
    theApp.DestroyGameWindow();
    EXPECT_EQ(GameIsMuted(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(MutedBefore, BossKeyAudio, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "MutedByThePlayer" : "Sounding";
                         });

// With no audio device at all the boss key hides and shows as ever.
TEST(BossKeyWithoutAudio, HidesAndShowsAsEver) {
    ASSERT_TRUE(GameSessionVolumes().empty()) << "this case is meant to run with no device";
    CGameDialog* game = ShowGameWindow();
    PressBossKey(*game);
    EXPECT_FALSE(game->IsWindowVisible());
    PressBossKey(*game);
    EXPECT_TRUE(game->IsWindowVisible());
    theApp.DestroyGameWindow();
    EXPECT_TRUE(IsHotKeyFree(VK_F10));
}

} // namespace
