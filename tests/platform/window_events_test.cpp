// The event pump in a real X window on an Xvfb of the test's own. While the window's X
// connection is quiet the library's pump is skipped, so an event the server sends must still
// reach the very frame in which it has arrived, however many quiet frames came before, and
// what the library makes of its own (a signal asking the program to end) within half a second.
#include "app/game_state.h"
#include "app/platform.h"
#include "input/input.h"
#include "platform/sdl/platform_sdl.h"
#include "support/test_support.h"
#include "support/window_fixture.h"
#include "support/x_server.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>

namespace {

class WindowEvents : public GameWindowTest {};

TEST_F(WindowEvents, AKeyReachesTheFrameItArrivesIn) {
    for (int quiet = 0; quiet < 20; quiet++) {
        SCOPED_TRACE(testing::Message() << quiet << " quiet frames before");
        for (int i = 0; i < quiet; i++) {
            pollEvents();
        }
        bool down = quiet % 2 == 0;
        ASSERT_TRUE(sendKeyToWindow("7", down)) << "the key never came";
        pollEvents();
        EXPECT_EQ(game.keyState['7'], down ? 0x80 : 0);
    }
}

TEST_F(WindowEvents, ASignalToEndIsSeenWithinAFewFrames) {
    // The library turns the signal into a quit of its own.
    struct sigaction handler;
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &handler), 0);
    ASSERT_NE(handler.sa_handler, SIG_DFL) << "the library does not catch the signal";
    for (int quiet = 0; quiet < 12; quiet++) {
        SCOPED_TRACE(testing::Message() << quiet << " quiet frames before");
        game.quitRequested = false;
        for (int i = 0; i < quiet; i++) {
            pollEvents();
        }
        raise(SIGTERM);
        int frames = 0;
        while (!game.quitRequested && frames < 40) {
            pollEvents();
            frames++;
        }
        EXPECT_TRUE(game.quitRequested);
        EXPECT_LE(frames, 32);
    }
}

// The frame wait watches the connection as it sleeps: a wait nothing came in spares the next
// frame its look, and one that saw something leaves the frame after it to pump.
TEST_F(WindowEvents, AKeyThatCameDuringTheFrameWaitReachesTheFrameAfterIt) {
    for (int round = 0; round < 6; round++) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        waitFrame();
        EXPECT_FALSE(windowEventsMayWait()) << "a quiet wait";
        bool down = round % 2 == 0;
        ASSERT_TRUE(sendKeyToWindow("7", down)) << "the key never came";
        waitFrame();
        pollEvents();
        EXPECT_EQ(game.keyState['7'], down ? 0x80 : 0);
    }
}

} // namespace
