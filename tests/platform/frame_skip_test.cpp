// A frame left undrawn because it would draw what the frame before drew must show exactly
// what drawing it would: random play through every screen, each frame compared with the same
// frame drawn afresh by the real blits.
#include "app/frame.h"
#include "app/game_state.h"
#include "app/screen_change.h"
#include "input/screen_rects.h"
#include "platform/sdl/platform_sdl.h"
#include "render/draw_list.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

std::mt19937 random(77);

int pick(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

const std::vector<Rect> controls = {
    PuzzleHit,       DesignHit,      PalToggleHit,     QuitButton,       LevelsButton,
    FlipButton,      CancelButton,   ReplayButton,     SolveButton,      ClearCodeButton,
    PasteCodeButton, SaveCodeButton, CodeToLevelArrow, LevelToCodeArrow, NarrowerArrow,
    WiderArrow,      ShorterArrow,   TallerArrow,
};

// Mostly quiet frames, as a player's are, with now and then a move, a click or a key.
void randomEvents() {
    int what = pick(0, 39);
    if (what == 0) {
        const Rect& rect = controls[pick(0, (int)controls.size() - 1)];
        queueClick(rect.x + pick(1, rect.w - 1), rect.y + pick(1, rect.h - 1));
    } else if (what == 1) {
        queueClick(pick(0, 299), pick(0, 314));
    } else if (what == 2) {
        queueMotion(pick(0, 299), pick(0, 314), pick(0, 1));
    } else if (what == 3) {
        queueButton(3);
    } else if (what == 4) {
        GameKey keys[] = {GameKey::KeyH,        GameKey::KeyM,      GameKey::KeyN,
                          GameKey::KeySpace,    GameKey::KeyReturn, digitKey(pick(0, 9)),
                          GameKey::KeyBackspace};
        GameKey key = keys[pick(0, 6)];
        queueKeyDown(key);
        frame();
        queueKeyUp(key);
    }
}

// The real blits, counted: a frame that is drawn has some.
int (*realBlit)(int, int, int, int, int, int, int) = nullptr;
int blits = 0;

int countedBlit(int sheet, int sx, int sy, int w, int h, int dx, int dy) {
    blits++;
    return realBlit(sheet, sx, sy, w, h, dx, dy);
}

// Pixels no frame draws, so a frame drawn over them shows any pixel it leaves alone.
void poisonScreen() {
    SDL_LockSurface(sdl.screen);
    for (int y = 0; y < sdl.screen->h; y++) {
        uint16_t* row = (uint16_t*)((uint8_t*)sdl.screen->pixels + y * sdl.screen->pitch);
        for (int x = 0; x < sdl.screen->w; x++) {
            row[x] = (uint16_t)(0x1234 + x * 7 + y * 13);
        }
    }
    SDL_UnlockSurface(sdl.screen);
}

TEST(FrameSkip, AnUndrawnFrameShowsWhatDrawingItWould) {
    freshGameWithSheets();
    realBlit = game.platform.blit;
    game.platform.blit = countedBlit;
    std::map<ScreenMode, int> undrawn, drawn;
    int panelUndrawn = 0;
    // Each stretch starts on the title screen, goes to a screen and plays at random there.
    const Rect* starts[] = {nullptr, &PuzzleHit, &DesignHit, &PuzzleHit, &DesignHit};
    for (const Rect* start : starts) {
        enterStartScreen();
        if (start) {
            queueClickOn(*start);
        }
        for (int i = 0; i < 1000; i++) {
            if (start) {
                randomEvents();
            } else if (i % 50 == 0) {
                queueMotion(pick(0, 299), pick(0, 314));
            }
            int before = blits;
            frame();
            bool wasDrawn = blits > before;
            uint64_t shown = screenHash();
            // Afresh, over pixels no frame has: what the clear leaves out must be drawn over.
            poisonScreen();
            forgetDrawnFrame();
            drawFrame();
            ASSERT_EQ(shown, screenHash())
                << "frame " << i << ", screen " << static_cast<int>(game.screenMode);
            (wasDrawn ? drawn : undrawn)[game.screenMode]++;
            panelUndrawn += !wasDrawn && game.panelOpen;
        }
    }
    // Every screen met both kinds of frame many times, the open panel too.
    for (ScreenMode mode : {ScreenMode::Menu, ScreenMode::Play, ScreenMode::Editor}) {
        EXPECT_GT(undrawn[mode], 100) << static_cast<int>(mode);
        EXPECT_GT(drawn[mode], 100) << static_cast<int>(mode);
    }
    EXPECT_GT(panelUndrawn, 50);
}

} // namespace
