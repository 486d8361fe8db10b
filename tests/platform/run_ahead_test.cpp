// The frame loop in a real X window on an Xvfb of the test's own, as the program runs it (the
// next frame, its present, the frame wait). On the title only the backdrop drifts, a pixel
// every second frame, so the wait runs the frames between ahead of their ticks and sleeps
// through them: the loop goes round about once for every two frames, yet the game comes out
// as the same number of frames run one by one would leave it. A key pressed while it sleeps
// wakes it at once, and the game takes the key as it would have without running ahead.
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "input/input.h"
#include "platform/sdl/platform_sdl.h"
#include "render/draw_list.h"
#include "support/sdl_support.h"
#include "support/test_support.h"
#include "support/window_fixture.h"
#include "support/x_server.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

class RunAhead : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        game.lastFrameTicks = SDL_GetTicks();
    }

    // One round of the program's loop.
    static void round() {
        stepNextFrame();
        presentScreen();
        waitFrame();
    }
};

TEST_F(RunAhead, TheTitleWakesOnceForEveryChangeAndEndsAsFramesRunOneByOne) {
    // Past the window's first events (the pointer's place among them).
    for (int quiet = 0, i = 0; quiet < 30 && i < 600; i++) {
        uint32_t before = eventsDelivered();
        round();
        quiet = eventsDelivered() == before ? quiet + 1 : 0;
    }
    // The game as it stands, a frame run ahead or not: what follows comes of no event.
    static GameState atStart;
    atStart = game;
    uint32_t delivered = eventsDelivered();
    uint32_t start = game.frameCount;
    int rounds = 0;
    while (game.frameCount - start < 120) {
        round();
        rounds++;
    }
    uint32_t ran = game.frameCount - start;
    EXPECT_LE(rounds, (int)ran * 2 / 3) << ran << " frames in " << rounds << " rounds";
    uint64_t seen = screenHash();
    ASSERT_EQ(eventsDelivered(), delivered) << "no event came";
    int menuScrollX = game.menuScrollX, menuScrollY = game.menuScrollY;

    EXPECT_NE(menuScrollX * 1000 + menuScrollY, atStart.menuScrollX * 1000 + atStart.menuScrollY)
        << "the backdrop drifted";

    // The same frames one by one from the same start, with no events either; the drawing's own
    // record (its lists, the sheets' alpha as the library holds it) stays as it is, and the
    // first frame is drawn whole.
    std::memcpy(static_cast<void*>(&game), &atStart, offsetof(GameState, drawLists));
    forgetDrawnFrame();
    game.platform.nextEvent = nullptr;
    frames((int)ran);
    EXPECT_EQ(game.frameCount, start + ran);
    EXPECT_EQ(screenHash(), seen);
    EXPECT_EQ(game.menuScrollX, menuScrollX);
    EXPECT_EQ(game.menuScrollY, menuScrollY);
}

TEST_F(RunAhead, AKeyWakesTheLoopAndReachesTheNextFrame) {
    for (int i = 0; i < 10; i++) {
        round();
    }
    for (int press = 0; press < 6; press++) {
        SCOPED_TRACE(testing::Message() << "press " << press);
        bool down = press % 2 == 0;
        ASSERT_TRUE(sendKeyToWindow("7", down)) << "the key never came";
        // The wait that is sleeping ahead ends, goes back, and the next frame takes the key.
        round();
        stepNextFrame();
        EXPECT_EQ(game.keyState['7'], down ? 0x80 : 0);
        presentScreen();
        waitFrame();
        for (int i = 0; i < 8; i++) {
            round();
        }
    }
}

} // namespace
