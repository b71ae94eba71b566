// A disk that refuses saves while the game runs: the player is told, the previous save stays
// whole, nothing earned is lost, and the next save point that works writes everything.

#include <gtest/gtest.h>

#include "FlowScene.h"
#include "core/Installers/ApplicationStart.h"
#include "platform/base/Log.h"
#include "ui/Result/IResultScreenPresenters.h"

namespace {

class SaveFailure : public FlowTest::FlowScene {
protected:
    // Plays the level in hand to its end; the finish state's save follows.
    void FinishLevel(bool win) {
        StartLevel();
        EndFight(win);
        Seconds(3.1);
        ASSERT_EQ(Dump()["state"], "Finish");
    }
};

TEST_F(SaveFailure, TheNoticeShowsNothingSavedIsLostAndTheNextGoodSaveWritesEverything) {
    StartUp();
    FinishLevel(true);  // saved: level 2, 400 coins
    ASSERT_EQ(store.GetInt("LevelProgression", 0), 2);
    EXPECT_EQ(Dump()["shown"]["saveNotice"], false);
    const std::string savedWallet = store.GetString("Wallet", "");

    store.failWrites = true;
    Get<Core::MVP::IWinScreenPresenter>().OnNextTap();
    Engine::LogCapture log;
    FinishLevel(false);  // level 2 lost: 300 coins earned, and the save refused
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(Dump()["shown"]["saveNotice"], true);
    EXPECT_EQ(store.GetString("Wallet", ""), savedWallet) << "the previous save stays whole";
    EXPECT_EQ(Dump()["coins"], 700);

    // The retry reloads the player's data: the store still holds the older save, so what is held stays.
    Get<Core::MVP::IFailScreenPresenter>().OnRetryTap();
    EXPECT_EQ(Dump()["state"], "Lobby");
    EXPECT_EQ(Dump()["coins"], 700);
    EXPECT_EQ(Dump()["shown"]["saveNotice"], true);

    // The disk recovers: the next save point writes everything, and the notice goes.
    store.failWrites = false;
    world.SendApplicationPause(true);
    EXPECT_EQ(Dump()["shown"]["saveNotice"], false);
    EXPECT_NE(store.GetString("Wallet", "").find("\"Count\":700"), std::string::npos);
    EXPECT_EQ(store.GetInt("LevelProgression", 0), 2);
    EXPECT_EQ(world.exitCode(), 0);
}

TEST_F(SaveFailure, QuittingWhenTheLastSaveFailsEndsTheRunWithAnErrorCode) {
    StartUp();
    store.failWrites = true;
    world.SendApplicationQuit();
    EXPECT_EQ(world.exitCode(), Core::ApplicationStart::ExitCodeSaveFailed);
}

TEST_F(SaveFailure, QuittingAfterAFailureEndsWellWhenTheQuitsOwnSaveWorks) {
    StartUp();
    store.failWrites = true;
    world.SendApplicationPause(true);
    store.failWrites = false;
    world.SendApplicationQuit();
    EXPECT_EQ(world.exitCode(), 0);
}

}  // namespace
