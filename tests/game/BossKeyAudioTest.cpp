// The boss key silences the game while it hides it. The game's session is the test
// builds' named one (tests/support/TestAudioSession.cpp), read back here through look-ups of
// the tests' own. The BossKeyAudio cases run with an ALSA null device, which gives Wine an
// active render endpoint; the others with no ALSA device at all.
#include "app/CLoginApp.h"
#include "game/CGameDialog.h"
#include "login/GameAddress.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/GameAudioState.h"
#include "tests/support/GameWindowTestAccess.h"
#include <gtest/gtest.h>

namespace {

// Muted on every endpoint (true), on none (false); mixed states fail the test.
bool GameIsMuted() {
    const GameAudioState state = ReadGameAudioState();
    EXPECT_GT(state.endpoints, 0);
    EXPECT_TRUE(state.muted == 0 || state.muted == state.endpoints) << "mixed mute states";
    return state.muted != 0;
}

void PressBossKey(CGameDialog& game) {
    ::SendMessageW(game.m_hWnd, WM_HOTKEY, Inside(game).m_nHotKeyBoss, MAKELPARAM(0, VK_F10));
}

class BossKeyAudio : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_GT(ReadGameAudioState().endpoints, 0) << "no audio endpoint: no ALSA null device?";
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
    ASSERT_EQ(ReadGameAudioState().endpoints, 0) << "this case is meant to run with no device";
    CGameDialog* game = ShowGameWindow();
    PressBossKey(*game);
    EXPECT_FALSE(game->IsWindowVisible());
    PressBossKey(*game);
    EXPECT_TRUE(game->IsWindowVisible());
    theApp.DestroyGameWindow();
    EXPECT_TRUE(IsHotKeyFree(VK_F10));
}

} // namespace
