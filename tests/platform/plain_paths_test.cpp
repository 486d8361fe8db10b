// The switch that turns the edge's fast paths off (VELMORA_PLAIN=1). These tests run twice,
// with and without it, beside the golden frames, which must come out the same both ways.
#include "app/platform.h"
#include "platform/sdl/platform_sdl.h"
#include "support/replay.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(PlainPaths, TheSwitchDecidesEveryFastPath) {
    freshGameWithSheets();
    const bool plain = plainPathsChosen();
    EXPECT_EQ(sdl.plain, plain);
    EXPECT_EQ(game.platform.rectOpaque == nullptr, plain);
    EXPECT_EQ(game.platform.blitAcross == nullptr, plain);
    EXPECT_EQ(game.platform.drawEveryFrame, plain);
    if (plain) {
        EXPECT_FALSE(windowPresenterOpen());
    }

    // A frame that comes out like the one before (the menu drifts every second frame) is
    // handed over again only with the fast paths off.
    frame();
    presentScreen();
    uint64_t last = screenHash();
    int repeated = 0;
    for (int i = 0; i < 6; i++) {
        frame();
        uint64_t now = screenHash();
        bool presented = presentScreen();
        if (now == last) {
            EXPECT_EQ(presented, plain) << "frame " << i;
            repeated++;
        }
        last = now;
    }
    EXPECT_GE(repeated, 2);
}

// The scripts the core tests replay, on the real sheets and blits.
TEST(PlainPaths, EveryReplayRunsToItsEndOnTheRealSheets) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_REPLAY_DIR)) {
        if (entry.path().extension() != ".replay") {
            continue;
        }
        freshGameWithSheets();
        EXPECT_EQ(runReplayFile(entry.path().string()), "") << entry.path();
        count++;
    }
    EXPECT_GE(count, 2);
}
