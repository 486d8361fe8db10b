// The editor screen: its buttons and conversions, the frame-size arrows, cell toggling, the
// clipboard paste, the caret and the tooltips.
#include "codes/level_code.h"
#include "core/recording_platform.h"
#include "editor/editor.h"
#include "editor/editor_screen.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "puzzle/grid.h"
#include "render/primitives.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Sounds = std::vector<SoundId>;

// Where a click presses each control.
const Point Clear = centreOf(ClearCodeButton), Paste = centreOf(PasteCodeButton);
const Point Save = centreOf(SaveCodeButton), Quit = centreOf(QuitButton);
const Point CodeToLevel = centreOf(CodeToLevelArrow), LevelToCode = centreOf(LevelToCodeArrow);
const Point Narrower = centreOf(NarrowerArrow), Wider = centreOf(WiderArrow);
const Point Shorter = centreOf(ShorterArrow), Taller = centreOf(TallerArrow);

// What the fake clipboard holds; null for a clipboard without text.
const char* clipboard = nullptr;

// Stands in for the platform's clipboard reader: returns -1 when there is no text, otherwise the
// number of characters copied into the buffer.
int fakeClipboard(char* buffer, int capacity) {
    if (!clipboard) {
        return -1;
    }
    // Copies at most capacity - 1 characters and ends them with a zero, so a longer text is cut.
    // The length returned below is measured on the copy and never exceeds what the buffer holds.
    std::snprintf(buffer, capacity, "%s", clipboard);
    return (int)std::strlen(buffer);
}

// A fresh game on the editor's 4 x 4 board, with the fake clipboard.
void enterEditor() {
    freshGame();
    click(DesignHit);
    ASSERT_EQ(game.screenMode, ScreenMode::Editor);
    game.platform.clipboardText = fakeClipboard;
    // Entering the editor empties the clipboard, so a test has to set its text after this call.
    clipboard = nullptr;
}

// The centre of grid cell (x, y) on the board as it stands.
int cellX(int x) {
    // Cells lie 23 pixels apart and 11 is the middle of one: with the origin at 100, cell 2 gives
    // 100 + 46 + 11 = 157. The origin is read at the time of the call, so ask again after the
    // board has changed size.
    return game.gridOriginX + 23 * x + 11;
}
int cellY(int y) {
    return game.gridOriginY + 23 * y + 11;
}

// Writes the digits 0 to 9 over and over into the whole array and then sets how many of them
// count. A length of 5 leaves the code 01234.
void fillCode(int length) {
    for (int i = 0; i < CodeDigits; i++) {
        game.codeDigits[i] = (uint8_t)(i % 10);
    }
    game.codeLength = length;
}

// Press and release go into separate frames, so the key is up again before the test goes on.
void pressKey(GameKey key) {
    queueKeyDown(key);
    frame();
    queueKeyUp(key);
    frame();
}

} // namespace

TEST(Editor, MakeLevelIntoCodeAtOnceAndBackGivesTheSameBoard) {
    enterEditor();
    click(LevelToCode.x, LevelToCode.y);
    ASSERT_EQ(game.codeLength, CodeDigits);
    // One element more than the digits; it stays zero and ends the string for levelCodeSize.
    char code[CodeDigits + 1] = {};
    for (int i = 0; i < CodeDigits; i++) {
        code[i] = (char)('0' + game.codeDigits[i]);
    }
    int width = 0, height = 0;
    ASSERT_TRUE(levelCodeSize(code, &width, &height));
    // The code carries the interior size: the 4 x 4 board less a frame line on each side is 2 x 2.
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);

    click(cellX(1), cellY(2)); // change the board, so the way back has something to undo
    ASSERT_EQ(game.cells[1][2].kind, CellKind::AnimalB);
    click(CodeToLevel.x, CodeToLevel.y);
    EXPECT_EQ(game.gridWidth, 4);
    EXPECT_EQ(game.gridHeight, 4);
    for (int x = 1; x <= 2; x++) {
        for (int y = 1; y <= 2; y++) {
            EXPECT_EQ(game.cells[x][y].kind, CellKind::AnimalA) << x << "," << y;
        }
    }
    // The timer already stands at its finished value after the click, so the board made from a
    // code plays no intro.
    EXPECT_EQ(game.introTimer, IntroDone);
    EXPECT_EQ(game.codeLength, CodeDigits);
}

// Covers both limits as well as ordinary steps. At 10 wide or 3 wide the arrow leaves the size
// alone but the board is still rebuilt, while the code box keeps its digits.
TEST(Editor, EveryArrowClickRestartsTheBlankBoard) {
    struct Case {
        int width, height;
        int x, y;
        int newWidth, newHeight;
    } cases[] = {
        {10, 6, Wider.x, Wider.y, 10, 6},     {3, 6, Narrower.x, Narrower.y, 3, 6},
        {6, 10, Taller.x, Taller.y, 6, 10},   {6, 3, Shorter.x, Shorter.y, 6, 3},
        {6, 6, Narrower.x, Narrower.y, 5, 6}, {6, 6, Taller.x, Taller.y, 6, 7},
        {2, 6, Shorter.x, Shorter.y, 2, 5}, // a code's empty side is left as it is
    };
    for (const Case& c : cases) {
        enterEditor();
        game.gridWidth = c.width;
        game.gridHeight = c.height;
        // The size must be set before this call, which builds the blank board from it.
        startLevel(EditorBlank, nullptr);
        // A marker: the blank interior is AnimalA, so finding AnimalA here after the click proves
        // that the board was rebuilt.
        game.cells[1][1].kind = CellKind::AnimalB;
        game.codeLength = 7;
        // Taken after startLevel, so that only a draw made by the click itself can change it.
        uint32_t generator = game.randomState;
        click(c.x, c.y);
        EXPECT_EQ(game.gridWidth, c.newWidth) << c.width << "x" << c.height;
        EXPECT_EQ(game.gridHeight, c.newHeight) << c.width << "x" << c.height;
        // On a board 2 wide, column 1 is the right frame line and there is no interior cell to
        // check.
        if (c.newWidth > 2) {
            EXPECT_EQ(game.cells[1][1].kind, CellKind::AnimalA);
        }
        EXPECT_NE(game.randomState, generator); // a new animal pair was drawn
        EXPECT_EQ(game.codeLength, 7);
    }
}

TEST(Editor, APressTogglesTheCellUnderItAndADragTogglesNothingMore) {
    enterEditor();
    click(cellX(0), cellY(0));
    // Frame cells do not toggle; only the interior does.
    EXPECT_EQ(game.cells[0][0].kind, CellKind::Frame);
    click(cellX(2), cellY(1));
    EXPECT_EQ(game.cells[2][1].kind, CellKind::AnimalB);
    click(cellX(2), cellY(1));
    EXPECT_EQ(game.cells[2][1].kind, CellKind::AnimalA);

    // Press on (1, 1), then drag over (2, 1) and (2, 2) with the button held: only the cell
    // under the press changed.
    click(cellX(1), cellY(1));
    // The last argument reports the button as held during the motion.
    queueMotion(cellX(2), cellY(1), 1);
    frame();
    queueMotion(cellX(2), cellY(2), 1);
    frame();
    EXPECT_EQ(game.cells[1][1].kind, CellKind::AnimalB);
    EXPECT_EQ(game.cells[2][1].kind, CellKind::AnimalA);
    EXPECT_EQ(game.cells[2][2].kind, CellKind::AnimalA);
    // The hover cell goes on following the drag although the drag toggles nothing.
    EXPECT_EQ(game.hoverCellX, 2);
    EXPECT_EQ(game.hoverCellY, 2);

    // Far outside the grid the hover cell is clamped into it.
    queueMotion(295, 5);
    frame();
    // The point is right of the board and above it, so x stops at the last column, 3, and y at row
    // 0.
    EXPECT_EQ(game.hoverCellX, 3);
    EXPECT_EQ(game.hoverCellY, 0);
}

TEST(Editor, PasteAppendsTheDigitsOfTheClipboardUpToThirty) {
    // The digits are the last characters of about 60000, so a reader that cut the text short would
    // lose them and the case would fail.
    const std::string longNote = std::string(60000, 'x') + "1 2";
    struct Case {
        bool byClick; // the Paste button pastes as well as Ctrl+V
        int length;
        const char* text;
        const char* appended;
    } cases[] = {
        {false, 28, "12 34-56", "12"},
        {false, 30, "999", ""},
        {false, 0, "a1\nb2 3", "123"},
        {false, 5, nullptr, ""},
        {true, 3, "4 5\n6", "456"},
        {false, 0, longNote.c_str(), "12"}, // a code after a long text is still found
    };
    // Digits are picked out of the text and the rest is skipped until the code holds thirty. With
    // 28 present, "12 34-56" has room for only 1 and 2.
    for (const Case& c : cases) {
        enterEditor();
        fillCode(c.length);
        clipboard = c.text;
        if (c.byClick) {
            click(Paste.x, Paste.y);
        } else {
            // Ctrl is queued ahead of V, so it is already down when V arrives in the same frame.
            queueKeyDown(GameKey::KeyLeftCtrl);
            queueKeyDown(GameKey::KeyV);
            frame();
        }
        std::string box;
        for (int i = 0; i < game.codeLength; i++) {
            box += (char)('0' + game.codeDigits[i]);
        }
        // Rebuilds what fillCode wrote, so the comparison also catches a paste that disturbs
        // earlier digits. For length 3 and "4 5\n6" the box must read 012456.
        std::string before;
        for (int i = 0; i < c.length; i++) {
            before += (char)('0' + i % 10);
        }
        EXPECT_EQ(box, before + c.appended) << (c.text ? c.text : "no text");
    }
}

TEST(Editor, ClearThenADigitWritesTheFirstEntryAgain) {
    enterEditor();
    fillCode(5);
    click(Clear.x, Clear.y);
    EXPECT_EQ(game.codeLength, 0);
    pressKey(GameKey::KeyDigit7);
    EXPECT_EQ(game.codeLength, 1);
    EXPECT_EQ(game.codeDigits[0], 7);
}

// Ctrl+V pressed under the open panel must not be kept and carried out once the panel closes, even
// with the keys still held. Only a new press pastes.
TEST(Editor, CtrlVWhileThePanelIsOpenIsDroppedForGood) {
    enterEditor();
    clipboard = "9";
    // Save opens the panel only for a full code. The backspace below then makes room for one
    // digit, so a late paste would show as length 30.
    fillCode(CodeDigits);
    click(Save.x, Save.y);
    ASSERT_EQ(game.panelOpen, 1);
    pressKey(GameKey::KeyBackspace); // typing works under the panel
    ASSERT_EQ(game.codeLength, 29);

    queueKeyDown(GameKey::KeyLeftCtrl);
    queueKeyDown(GameKey::KeyV);
    frames(20);
    click(227, 19); // the panel's close button
    ASSERT_EQ(game.panelOpen, 0);
    frames(20);
    EXPECT_EQ(game.codeLength, 29);

    // Both keys have to come up first, so that the next key down counts as a new press.
    queueKeyUp(GameKey::KeyV);
    queueKeyUp(GameKey::KeyLeftCtrl);
    frame();
    queueKeyDown(GameKey::KeyLeftCtrl);
    queueKeyDown(GameKey::KeyV);
    frame();
    EXPECT_EQ(game.codeLength, 30);
    EXPECT_EQ(game.codeDigits[29], 9);
}

TEST(Editor, ARightClickOnlyPlaysFlip) {
    enterEditor();
    queueMotion(cellX(1), cellY(1));
    queueButton(3);
    // The whole list is compared, so a second sound in that frame would fail too.
    EXPECT_EQ(frame(), Sounds({SoundId::Flip}));
    EXPECT_EQ(game.cells[1][1].kind, CellKind::AnimalA);
}

// Digits are 9 pixels apart, ten to a row, with rows 12 pixels apart: one digit puts the caret at
// 15 + 9 = 24. After ten it stays at the end of the first row, 15 + 90 = 105, and does not move to
// the next; after thirty it is at the end of the third, 22 + 24 = 46.
TEST(Editor, TheCaretStandsBehindTheLastDigitAndBlinks) {
    struct Case {
        int length, x, y;
    } cases[] = {{0, 15, 22}, {1, 24, 22}, {10, 105, 22}, {30, 105, 46}};
    for (const Case& c : cases) {
        enterEditor();
        fillCode(c.length);
        int shown = 0;
        for (int i = 0; i < 12; i++) {
            recordBlits();
            animateEditor();
            drawEditorControls();
            std::vector<RecordedBlit> caret = blitsOf(FontGlyph[10]);
            if (!caret.empty()) {
                shown++;
                EXPECT_EQ(caret[0].dx, c.x) << c.length;
                EXPECT_EQ(caret[0].dy, c.y) << c.length;
            }
        }
        // Seven of the twelve draws show the caret, whatever the length of the code.
        EXPECT_EQ(shown, 7);
    }
}

TEST(Editor, SaveAndMakeCodeIntoLevelPlacesDoNothingWithoutThirtyDigits) {
    struct Case {
        int x, y, length;
    } cases[] = {{Save.x, Save.y, 29}, {Save.x, Save.y, 0}, {CodeToLevel.x, CodeToLevel.y, 29}};
    for (const Case& c : cases) {
        enterEditor();
        fillCode(c.length);
        // A rebuilt board would turn this cell back into AnimalA.
        game.cells[1][1].kind = CellKind::AnimalB;
        uint32_t generator = game.randomState;
        click(c.x, c.y);
        EXPECT_EQ(game.panelOpen, 0) << c.x << "," << c.y;
        EXPECT_EQ(game.randomState, generator); // no level was started
        EXPECT_EQ(game.gridWidth, 4);
        EXPECT_EQ(game.cells[1][1].kind, CellKind::AnimalB);
        EXPECT_EQ(game.codeLength, c.length);
    }
}

// One press must serve the panel alone: it fills the slot and closes the panel, and the closing
// must not let the same press reach the grid.
TEST(Editor, ASlotClickOverTheGridSavesWithoutTogglingTheCellBelow) {
    enterEditor();
    game.gridWidth = 10; // the board now reaches up under the panel's slots
    game.gridHeight = 10;
    startLevel(EditorBlank, nullptr);
    fillCode(CodeDigits);
    click(Save.x, Save.y);
    ASSERT_EQ(game.panelOpen, 1);

    const int slotX = 135, slotY = 105; // slot 55, its row 5 and column 5
    // The reverse of cellX and cellY: whole-number division by the cell spacing gives the cell
    // under the slot.
    int x = (slotX - game.gridOriginX) / 23, y = (slotY - game.gridOriginY) / 23;
    // The interior of a board 10 wide runs from 1 to 8. If the slot no longer lay over it, the
    // last check would prove nothing.
    ASSERT_TRUE(x >= 1 && x <= 8 && y >= 1 && y <= 8) << "not over an interior cell";
    click(slotX, slotY);
    EXPECT_EQ(game.levels[1][55].state, LevelState::Open);
    EXPECT_EQ(game.panelOpen, 0);
    EXPECT_EQ(game.cells[x][y].kind, CellKind::AnimalA);
}

TEST(Editor, SaveAndMakeCodeIntoLevelAreDrawnOnlyWithThirtyDigits) {
    for (int length : {29, 30}) {
        enterEditor();
        fillCode(length);
        recordBlits();
        animateEditor();
        drawEditorControls();
        size_t expected = length == CodeDigits ? 1 : 0;
        EXPECT_EQ(blitsOf(buttonPicture(ButtonId::ButtonSave, false)).size(), expected);
        EXPECT_EQ(blitsOf(UiCodeToLevel).size(), expected);
        EXPECT_EQ(blitsOf(UiLevelToCode).size(), 1u);
        // The interior size between the arrows: 2 wide, 2 high.
        std::vector<RecordedBlit> sizes;
        for (const RecordedBlit& blit : blitsOf(FontGlyph[2])) {
            // The code box draws the digit 2 as well, since fillCode puts it at places 2, 12 and
            // 22. The column at x 270 picks out the two size numbers.
            if (blit.dx == 270) {
                sizes.push_back(blit);
            }
        }
        ASSERT_EQ(sizes.size(), 2u);
        EXPECT_EQ(sizes[0].dy, 50);
        EXPECT_EQ(sizes[1].dy, 80);
    }
}

// Sets the mouse position directly and calls the two tooltip steps in order, without running a
// frame.
TEST(Editor, TooltipsFollowTheMouseAndTheirConditions) {
    struct Case {
        Point at;
        int length;
        const char* text; // "" for no tooltip
    } cases[] = {
        {Quit, 0, "QUIT BACK TO MAIN MENU"},
        {Save, 29, ""},
        {Save, 30, "SAVE CODE TO THE CUSTOM LEVEL TAB"},
        {CodeToLevel, 29, ""},
        {CodeToLevel, 30, "MAKE CODE INTO LEVEL"},
        {LevelToCode, 0, "MAKE LEVEL INTO CODE"},
        {Clear, 0, "CLEAR LEVEL CODE"},
        {Paste, 0, "PASTE CODE FROM WINDOWS CLIPBOARD"},
        {Narrower, 0, "CHANGE FRAME SIZE"},
        {Wider, 0, "CHANGE FRAME SIZE"},
        {Shorter, 0, "CHANGE FRAME SIZE"},
        {Taller, 0, "CHANGE FRAME SIZE"},
        {{150, 180}, 0, ""}, // the grid has none
    };
    for (const Case& c : cases) {
        enterEditor();
        fillCode(c.length);
        // Emptied first, so that an expected "" means nothing was written and not that an older
        // text was absent by luck.
        game.tooltipText[0] = '\0';
        game.mouseX = c.at.x;
        game.mouseY = c.at.y;
        updateEditorTooltip();
        showEditorTooltips();
        EXPECT_STREQ(game.tooltipText, c.text) << c.at.x << "," << c.at.y;
    }

    enterEditor();
    game.tooltipText[0] = '\0';
    // Clear has a tooltip at any code length in the table above, so an empty text here comes from
    // the open panel.
    game.panelOpen = 1;
    game.mouseX = Clear.x;
    game.mouseY = Clear.y;
    updateEditorTooltip();
    showEditorTooltips();
    EXPECT_STREQ(game.tooltipText, "");
}
