#include "app/CLoginApp.h"
#include "game/CGameDialog.h"
#include "res/resource.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/GuiResourceCounts.h"
#include "tests/game/LoginWindowFixture.h"
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const int kCycles = 200;
// The first rounds fill caches that live for the process (fonts, the HTML engine's own).
const int kWarmUpCycles = 10;

class Reliability : public LoginWindowFixture {};

// One round as a player makes it: the login page asks for the game, the game window
// opens on it, the player goes back to server choice and confirms.
TEST_F(Reliability, TwoHundredHandOffsAndServerChoicesLeaveNothingBehind) {
    GuiResourceCounts warm{};
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        CGameDialog* game = HandOffTo("/game.html?round=" + std::to_string(cycle) + "&client=1");
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->IsWindowVisible());
        ASSERT_FALSE(IsHotKeyFree(VK_F10));
        ASSERT_TRUE(HasTrayIcon(game->m_hWnd, 128));
        PumpPending();

        ChooseServer(*game, IDC_CONFIRM_OK);
        ASSERT_EQ(theApp.m_pGameWindow, nullptr);
        ASSERT_TRUE(m_login.IsWindowVisible());
        ASSERT_TRUE(IsHotKeyFree(VK_F10));
        ASSERT_TRUE(IsHotKeyFree(VK_F11));
        PumpPending();
        if (cycle == kWarmUpCycles)
            warm = CountGuiResources();
    }
    const GuiResourceCounts last = CountGuiResources();
    std::printf("after %d cycles: %s\nafter %d cycles: %s\n", kWarmUpCycles, Describe(warm).c_str(),
                kCycles, Describe(last).c_str());
    EXPECT_LE(last.gdiObjects, warm.gdiObjects);
    EXPECT_LE(last.userObjects, warm.userObjects);
    EXPECT_LE(last.windows, warm.windows);
    EXPECT_LE(last.trayIcons, warm.trayIcons);
}

} // namespace
