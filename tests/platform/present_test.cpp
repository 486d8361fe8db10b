// Presenting: a frame that came out like the one before is not handed to the window again,
// but every frame that differs in any pixel is, an uncovered window gets the next frame
// whatever it shows, and no window waits more than a second. A window that stops showing
// new frames while the game runs on would fail here.
#include "app/platform.h"
#include "input/input.h"
#include "platform/sdl/platform_sdl.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

void setPixel(int x, int y, uint16_t value) {
    SDL_LockSurface(sdl.screen);
    ((uint16_t*)((uint8_t*)sdl.screen->pixels + y * sdl.screen->pitch))[x] = value;
    SDL_UnlockSurface(sdl.screen);
    noteScreenDrawn();
}

// The real event pump, with the real library queue as its source.
void pumpLibraryEvents() {
    openInputDevices();
    pollEvents();
}

TEST(Present, EveryChangedFrameIsHandedOverAndOnlyThose) {
    freshGameWithSheets();
    game.platform.fillScreen();
    presentScreen(); // whatever was handed over before this test
    EXPECT_FALSE(presentScreen());

    struct Step {
        int x, y;       // the pixel changed before presenting, or -1
        uint16_t value; // its new value
        bool handedOver;
    } steps[] = {
        {-1, 0, 0, false},        {150, 150, 0x0001, true},
        {-1, 0, 0, false},        {150, 150, 0x0001, false}, // written again with the same value
        {0, 0, 0xffff, true},     {299, 314, 0x8000, true},
        {299, 314, 0x0000, true}, {-1, 0, 0, false},
    };
    for (const Step& step : steps) {
        if (step.x >= 0) {
            setPixel(step.x, step.y, step.value);
        }
        EXPECT_EQ(presentScreen(), step.handedOver) << step.x << ", " << step.y;
    }
}

TEST(Present, AFrameOfTheRunningGameIsHandedOverWhenItsPictureChanged) {
    freshGameWithSheets();
    presentScreen();
    uint64_t last = screenHash();
    int handedOver = 0, changed = 0;
    for (int i = 0; i < 50; i++) { // the menu, drifting one pixel every second frame
        frame();
        uint64_t now = screenHash();
        bool presented = presentScreen();
        EXPECT_EQ(presented, now != last) << "frame " << i;
        handedOver += presented;
        changed += now != last;
        last = now;
    }
    EXPECT_EQ(handedOver, changed);
    EXPECT_GE(changed, 24);
}

TEST(Present, AnUncoveredWindowGetsTheNextFrameAndNoneWaitsMoreThanASecond) {
    freshGameWithSheets();
    presentScreen();
    EXPECT_FALSE(presentScreen());

    SDL_Event expose{};
    expose.type = SDL_VIDEOEXPOSE;
    ASSERT_EQ(SDL_PushEvent(&expose), 0);
    pumpLibraryEvents();
    EXPECT_TRUE(presentScreen()); // the same picture, handed over again
    EXPECT_FALSE(presentScreen());

    int waited = 0;
    while (!presentScreen() && waited < 1000) {
        waited++;
    }
    EXPECT_LE(waited, 62); // 62.5 frames a second
    EXPECT_GE(waited, 30); // and still not every frame
}

} // namespace
