// Input facts: the strict hit test, held inputs and the code-box typing with its latches.
#include "app/frame.h"
#include "input/input.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

TEST(HitRect, EdgesAreOutside) {
    freshGame();
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{252, 20, false}, {297, 20, false}, {253, 11, true}, {296, 30, true},
                 {270, 10, false}, {270, 31, false}, {253, 30, true}};
    for (const Case& c : cases) {
        game.mouseX = c.x;
        game.mouseY = c.y;
        EXPECT_EQ(hitRect(252, 10, 45, 21), c.inside) << c.x << "," << c.y;
    }
}

static int joystickButtons = 0;
static int joystickAxes[2] = {0, 0};
static int fakeButton(int n) {
    return (joystickButtons >> n) & 1;
}
static int fakeAxis(int axis) {
    return joystickAxes[axis];
}

TEST(InputDown, KeysJoystickAndUnknownCodes) {
    freshGame();
    game.keyState[static_cast<int>(GameKey::KeyV)] = 0x80;
    game.keyState[static_cast<int>(GameKey::KeyLeftCtrl)] = 0x7F; // only bit 7 counts
    EXPECT_TRUE(inputDown(GameKey::KeyV));
    EXPECT_FALSE(inputDown(GameKey::KeyLeftCtrl));
    EXPECT_FALSE(inputDown(-1));
    EXPECT_FALSE(inputDown(512));
    EXPECT_FALSE(inputDown(1003)); // no joystick opened
    EXPECT_FALSE(inputDown(5000));

    game.joystickPresent = true;
    game.platform.joystickButton = fakeButton;
    game.platform.joystickAxis = fakeAxis;
    joystickButtons = 1 << 3;
    EXPECT_TRUE(inputDown(1003));
    EXPECT_FALSE(inputDown(1002));
    struct Case {
        int axis0, axis1;
        bool left, right, up, down;
    } cases[] = {{-10000, 10000, false, false, false, false},
                 {-10001, 10001, true, false, false, true},
                 {10001, -10001, false, true, true, false},
                 {0, 0, false, false, false, false}};
    for (const Case& c : cases) {
        joystickAxes[0] = c.axis0;
        joystickAxes[1] = c.axis1;
        EXPECT_EQ(inputDown(JoystickLeft), c.left);
        EXPECT_EQ(inputDown(JoystickRight), c.right);
        EXPECT_EQ(inputDown(JoystickUp), c.up);
        EXPECT_EQ(inputDown(JoystickDown), c.down);
    }
    EXPECT_FALSE(inputDown(2004));
}

// The code box as text.
static std::string box() {
    std::string text;
    for (int i = 0; i < game.codeLength; i++) {
        text += (char)('0' + game.codeDigits[i]);
    }
    return text;
}

// One text-entry step after this frame's events.
static void entryFrame() {
    pollEvents();
    updateTextEntry();
}

TEST(TextEntry, DigitsFollowTheLatestKeyPress) {
    freshGame();
    queueKeyDown(GameKey::KeyDigit4);
    entryFrame();
    entryFrame(); // held: no repeat
    EXPECT_EQ(box(), "4");
    queueKeyDown(GameKey::KeyDigit5); // a second digit while the first is held enters nothing
    entryFrame();
    EXPECT_EQ(box(), "4");
    queueKeyUp(GameKey::KeyDigit4);
    queueKeyUp(GameKey::KeyDigit5);
    entryFrame();
    queueKeyDown(GameKey::KeyDigit6);
    entryFrame();
    EXPECT_EQ(box(), "46");
    queueKeyUp(GameKey::KeyDigit6);
    queueKeyDown(GameKey::KeyDigit7); // pressed and released within one frame: unseen
    queueKeyUp(GameKey::KeyDigit7);
    entryFrame();
    EXPECT_EQ(box(), "46");
}

TEST(TextEntry, ThirtyFirstDigitIsIgnored) {
    freshGame();
    for (int i = 0; i < 31; i++) {
        queueKeyDown(digitKey(i % 10));
        entryFrame();
        queueKeyUp(digitKey(i % 10));
        entryFrame();
    }
    EXPECT_EQ(game.codeLength, 30);
    EXPECT_EQ(box(), "012345678901234567890123456789");
    EXPECT_EQ(game.digitLatch, 0);
}

TEST(TextEntry, HeldBackspaceRepeatsEveryTenFrames) {
    freshGame();
    game.codeLength = 25;
    queueKeyDown(GameKey::KeyBackspace);
    entryFrame();
    EXPECT_EQ(game.codeLength, 24);
    for (int i = 1; i < 10; i++) {
        entryFrame();
    }
    EXPECT_EQ(game.codeLength, 24);
    entryFrame(); // the tenth frame after the press
    EXPECT_EQ(game.codeLength, 23);
    for (int i = 0; i < 30; i++) {
        entryFrame();
    }
    EXPECT_EQ(game.codeLength, 20);
    queueKeyUp(GameKey::KeyBackspace);
    entryFrame();
    EXPECT_EQ(game.backspaceRepeat, 0);

    game.codeLength = 0; // an empty box still starts the repeat
    queueKeyDown(GameKey::KeyBackspace);
    entryFrame();
    EXPECT_EQ(game.codeLength, 0);
    EXPECT_EQ(game.backspaceRepeat, 9);
}

TEST(TextEntry, CtrlVRequestsOnePastePerPress) {
    freshGame();
    queueKeyDown(GameKey::KeyLeftCtrl);
    entryFrame();
    EXPECT_EQ(game.pasteRequested, 0);
    queueKeyDown(GameKey::KeyV);
    entryFrame();
    EXPECT_EQ(game.pasteRequested, 1);
    entryFrame();
    EXPECT_EQ(game.pasteRequested, 0); // one frame only
    queueKeyUp(GameKey::KeyV);
    entryFrame();
    queueKeyDown(GameKey::KeyV); // Ctrl still held: a second tap is not a new request
    entryFrame();
    EXPECT_EQ(game.pasteRequested, 0);
    queueKeyUp(GameKey::KeyV);
    queueKeyUp(GameKey::KeyLeftCtrl);
    entryFrame();
    queueKeyDown(GameKey::KeyLeftCtrl);
    queueKeyDown(GameKey::KeyV);
    entryFrame();
    EXPECT_EQ(game.pasteRequested, 1);

    freshGame();
    queueKeyDown(static_cast<GameKey>(305)); // right Ctrl does not paste
    queueKeyDown(GameKey::KeyV);
    entryFrame();
    EXPECT_EQ(game.pasteRequested, 0);
}

TEST(EventPump, ClicksDragsAndKeys) {
    freshGame();
    queueMotion(40, 50);
    pollEvents();
    EXPECT_EQ(game.clickActive, 0);
    queueButton(1); // a press acts at the last motion position
    pollEvents();
    EXPECT_EQ(game.clickActive, 1);
    EXPECT_EQ(game.mouseX, 40);
    EXPECT_EQ(game.mouseY, 50);
    pollEvents();
    EXPECT_EQ(game.clickActive, 0); // one frame only

    queueMotion(41, 50, 1); // a drag counts as a click outside the editor
    pollEvents();
    EXPECT_EQ(game.clickActive, 1);
    game.screenMode = ScreenMode::Editor;
    queueMotion(42, 50, 1);
    pollEvents();
    EXPECT_EQ(game.clickActive, 0);
    queueButton(2); // the middle button does nothing
    pollEvents();
    EXPECT_EQ(game.clickActive, 0);

    queueKeyDown(GameKey::KeyF1);
    queueKeyDown(static_cast<GameKey>('a'));
    pollEvents();
    EXPECT_TRUE(game.slowMotion);
    EXPECT_EQ(game.lastKey, static_cast<GameKey>('a'));
    EXPECT_TRUE(inputDown(GameKey::KeyF1));
    queueKeyUp(GameKey::KeyF1);
    pollEvents();
    EXPECT_EQ(game.lastKey, GameKey::KeyNone);
    EXPECT_FALSE(inputDown(GameKey::KeyF1));
    EXPECT_TRUE(game.slowMotion);
    queueKeyDown(GameKey::KeyF2);
    pollEvents();
    EXPECT_FALSE(game.slowMotion);

    queueKeyDown(
        static_cast<GameKey>(100000)); // a symbol outside the table is ignored, not written
    queueKeyUp(static_cast<GameKey>(-5));
    pollEvents();
    EXPECT_EQ(game.lastKey, GameKey::KeyNone);
}

TEST(EventPump, ARightPressAsksForTheCommitAndLeavesItToTheFrame) {
    freshGame();
    queueButton(3);
    queueButton(3); // two in one frame are one request
    pollEvents();
    EXPECT_EQ(game.commitRequested, 1);
    EXPECT_EQ(game.committed, 0); // the pump changes no puzzle state
    EXPECT_EQ(game.soundRequestCount, 0);
    pollEvents();
    EXPECT_EQ(game.commitRequested, 0); // one frame only

    queueButton(3);
    EXPECT_EQ(frame(), std::vector<SoundId>({SoundId::Flip})); // the frame's logic commits
    EXPECT_EQ(game.committed, 1);
}
