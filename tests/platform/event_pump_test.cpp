// The SDL edge under the dummy drivers: real SDL events through the real pump.
#include "app/frame.h"
#include "app/platform.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

class SdlEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO);
        SDL_SetVideoMode(300, 315, 16, 0);
    }
    void TearDown() override { SDL_Quit(); }
};
static ::testing::Environment* const sdlEnvironment =
    ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

static void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

static void pushKey(Uint8 type, SDLKey sym) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = sym;
    push(event);
}

static void pushMotion(int x, int y, Uint8 state) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = (Uint16)x;
    event.motion.y = (Uint16)y;
    event.motion.state = state;
    push(event);
}

static void pushButton(Uint8 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    push(event);
}

// A fresh game reading the real SDL queue.
static void freshSdlGame() {
    freshGame();
    SDL_Event drain;
    while (SDL_PollEvent(&drain)) {
    }
    openInputDevices();
}

TEST(SdlPump, KeysReachTheKeyTableAndTheTextEntry) {
    freshSdlGame();
    pushKey(SDL_KEYDOWN, SDLK_7);
    pollEvents();
    updateTextEntry();
    EXPECT_EQ(game.lastKey, GameKey::KeyDigit7);
    EXPECT_TRUE(inputDown(GameKey::KeyDigit7));
    EXPECT_EQ(game.codeLength, 1);
    pushKey(SDL_KEYUP, SDLK_7);
    pushKey(SDL_KEYDOWN, SDLK_LCTRL);
    pushKey(SDL_KEYDOWN, SDLK_v);
    pollEvents();
    updateTextEntry();
    EXPECT_EQ(game.pasteRequested, 1);
    pushKey(SDL_KEYDOWN, SDLK_F1);
    pollEvents();
    EXPECT_TRUE(game.slowMotion);
    pushKey(SDL_KEYDOWN, SDLK_F2);
    pollEvents();
    EXPECT_FALSE(game.slowMotion);
}

// The game's key list names each key by the library's name; the library's code for it must
// arrive as the game's symbol, and a key off the list as the unknown key.
TEST(SdlPump, EveryKeyOfTheListArrivesAsItsSymbol) {
    const KeyName keys[] = {VELMORA_KEYS(KEY_NAME){SDLK_a, GameKey::KeyUnknown},
                            {SDLK_RCTRL, GameKey::KeyUnknown}};
    for (const KeyName& key : keys) {
        freshSdlGame();
        pushKey(SDL_KEYDOWN, (SDLKey)key.code);
        pollEvents();
        EXPECT_EQ(game.lastKey, key.symbol) << key.code;
        EXPECT_TRUE(inputDown(key.symbol)) << key.code;
        EXPECT_EQ(inputDown(key.code), key.code == static_cast<int>(key.symbol)) << key.code;
        pushKey(SDL_KEYUP, (SDLKey)key.code);
        pollEvents();
        EXPECT_FALSE(inputDown(key.symbol)) << key.code;
    }
}

TEST(SdlPump, MouseMotionPressesAndIgnoredEvents) {
    freshSdlGame();
    pushMotion(120, 130, 0);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT); // releases are ignored
    pollEvents();
    EXPECT_EQ(game.mouseX, 120);
    EXPECT_EQ(game.mouseY, 130);
    EXPECT_EQ(game.clickActive, 0);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    pollEvents();
    EXPECT_EQ(game.clickActive, 1);
    pushMotion(125, 130, SDL_BUTTON(SDL_BUTTON_LEFT));
    pollEvents();
    EXPECT_EQ(game.clickActive, 1);
    SDL_Event active{};
    active.type = SDL_ACTIVEEVENT;
    active.active.type = SDL_ACTIVEEVENT;
    push(active);
    pollEvents();
    EXPECT_EQ(game.clickActive, 0);
}

TEST(SdlPump, EscAndWindowCloseAskToQuit) {
    freshSdlGame();
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pollEvents();
    EXPECT_TRUE(game.quitRequested);
    freshSdlGame();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    quit.quit.type = SDL_QUIT;
    push(quit);
    pollEvents();
    EXPECT_TRUE(game.quitRequested);
}

TEST(SdlPump, MenuClicksThroughTheLibraryQueueChangeTheMode) {
    freshSdlGame();
    Point design = centreOf(DesignHit), quit = centreOf(QuitButton), puzzle = centreOf(PuzzleHit);
    pushMotion(design.x, design.y, 0);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    stepFrame();
    EXPECT_EQ(game.screenMode, ScreenMode::Editor);
    pushMotion(quit.x, quit.y, 0);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    stepFrame();
    EXPECT_EQ(game.screenMode, ScreenMode::Menu);
    pushMotion(puzzle.x, puzzle.y, 0);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    stepFrame();
    EXPECT_EQ(game.screenMode, ScreenMode::Play);
    EXPECT_EQ(game.currentLevel, 0);
}

// Each frame drains exactly the events pushed before it: a motion of one frame never leaks
// into the next, and a drag counts as a click only in its own frame.
TEST(SdlPump, EveryFrameReadsItsOwnEventsFromTheLibraryQueue) {
    freshSdlGame();
    for (int i = 0; i < 1000; i++) {
        // Left of and above every menu control, so the menu stays on screen.
        int x = i % (PuzzleHit.x - 1), y = i % (PuzzleHit.y - 1);
        pushMotion(x, y, i % 3 == 0 ? SDL_BUTTON(SDL_BUTTON_LEFT) : 0);
        stepFrame();
        ASSERT_EQ(game.mouseX, x) << i;
        ASSERT_EQ(game.mouseY, y) << i;
        ASSERT_EQ(game.clickActive, i % 3 == 0 ? 1 : 0) << i;
        ASSERT_EQ(game.screenMode, ScreenMode::Menu) << i;
    }
    EXPECT_EQ(game.frameCount, 1000u);
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0);
}

// The wait on the real clock. How long each wait lasts is the simulated counter's test (in
// tick_phase_test) and exactness the benchmark's; on a busy machine a wait may end late, so
// here only what lateness cannot break: no wait ends before its period, and each returns the
// counter as read at its end.
TEST(Pacing, WaitEndsNoSoonerThanThePeriodCountedFromThePreviousEnd) {
    uint32_t last = SDL_GetTicks();
    for (int i = 0; i < 10; i++) {
        uint32_t period = i % 2 ? 50 : 16;
        uint32_t end = waitUntilPeriodPassed(last, period);
        EXPECT_GE(end - last, period);
        EXPECT_LE(end, SDL_GetTicks());
        last = end;
    }
    // A period long passed, or counted from a tick before the counter wrapped (that these do
    // not wait is the simulated counter's to show): still a reading of the counter.
    SDL_Delay(20);
    for (uint32_t lastTicks : {0u, last, 0xFFFFFFF0u}) {
        uint32_t before = SDL_GetTicks();
        uint32_t end = waitUntilPeriodPassed(lastTicks, 16);
        EXPECT_GE(end, before) << lastTicks;
        EXPECT_LE(end, SDL_GetTicks()) << lastTicks;
    }
}
