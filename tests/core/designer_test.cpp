// The editor as a designer's tool: the verdict in the text line, drag painting, playing the
// design, undoing a save into a slot, and what a paste says.
#include "editor/designer.h"
#include "editor/editor.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "keyboard/shortcuts.h"
#include "progress/progress_file.h"
#include "puzzle/grid.h"
#include "solver/rating.h"
#include "solver/solver.h"
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

const Point Nowhere = {200, 40}; // over no control and off the grid

const char* clipboard = nullptr;
SolverContext solver; // the test's own, for the answers the verdicts are held against

int fakeClipboard(char* buffer, int capacity) {
    if (!clipboard) {
        return -1;
    }
    std::snprintf(buffer, capacity, "%s", clipboard);
    return (int)std::strlen(buffer);
}

// A custom slot's button in the panel, where it rests.
void clickSlot(int index) {
    click(atPanel(levelButtonOffset(index / PanelColumns, index % PanelColumns), PanelRest));
}

void enterEditor() {
    freshGame();
    click(DesignHit);
    ASSERT_EQ(game.screenMode, ScreenMode::Editor);
    game.platform.clipboardText = fakeClipboard;
    clipboard = nullptr;
}

int cellX(int x) {
    return game.gridOriginX + 23 * x + 11;
}
int cellY(int y) {
    return game.gridOriginY + 23 * y + 11;
}

// The code in the box, made into the level on screen with the big down arrow.
void makeLevel(const char* code) {
    for (int i = 0; i < CodeDigits; i++) {
        game.codeDigits[i] = (uint8_t)(code[i] - '0');
    }
    game.codeLength = CodeDigits;
    click(CodeToLevelArrow);
}

void makeLevelOfRows(const char* rows) {
    char code[32];
    ASSERT_TRUE(codeFromRows(rows, code)) << rows;
    makeLevel(code);
}

// Holds a key down for a frame, then lets it go.
void press(GameKey key, GameKey with = GameKey::KeyNone) {
    if (with != GameKey::KeyNone) {
        queueKeyDown(with);
    }
    queueKeyDown(key);
    frame();
    queueKeyUp(key);
    if (with != GameKey::KeyNone) {
        queueKeyUp(with);
    }
    frame();
}

// The text line as the next frame shows it with the mouse over nothing.
std::string textLine() {
    queueMotion(Nowhere.x, Nowhere.y);
    frame();
    return game.tooltipText;
}

// What the text line says of the board on screen, from the solver and its rating directly.
std::string verdictOnBoard() {
    SolverLevel level = solverLevelFromBoard();
    if (level.width == 0 || level.height == 0) {
        return "NO ANIMAL ON THE BOARD";
    }
    if (!solveLevel(&solver, level, nullptr)) {
        return "NO PATH WINS THIS BOARD - P PLAYS IT";
    }
    LevelFigures figures;
    rateLevel(&solver, level, &figures);
    std::string wins =
        std::to_string(figures.wins) + " WAY" + (figures.wins == 1 ? "" : "S") + " TO WIN";
    std::string difficulty = "DIFFICULTY " + std::to_string(figures.difficulty);
    std::string spaced = wins + " - " + difficulty + " - P PLAYS IT";
    return spaced.size() <= 41 ? spaced : wins + "-" + difficulty + "-P PLAYS IT";
}

bool fileExists(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}

} // namespace

TEST(Designer, TheVerdictAgreesWithTheSolver) {
    struct Case {
        const char* name;
        const char* rows; // null: the code below
        const char* code;
    } cases[] = {
        {"solvable", "ABAB/BABA/ABAB/BABA", nullptr},
        {"unsolvable", "ABAAB/ABABA/AABBA/ABABA/AABBB", nullptr},
        {"one kind", "AAAA/AAAA/AAAA/AAAA", nullptr},
        {"1 x 1", "A", nullptr},
        {"8 x 8, heavy to decide",
         "BAABBAAB/AAAABBBA/BBBBABBB/ABBBBBBB/AAAABABA/AAAABAAB/AAAABBBA/BAABBBAA", nullptr},
        {"8 x 8, heavy and lost",
         "BBBBBBAB/AAAAAAAB/BBBABABA/BABBBBBB/AAAAABBB/BABAABBB/ABBBBBAB/BBABBBAB", nullptr},
        // The worked example's code with the size byte 0x10: one row, no column.
        {"empty", nullptr, "904622734101462273416758401000"},
    };
    for (const Case& c : cases) {
        enterEditor();
        if (c.rows) {
            makeLevelOfRows(c.rows);
        } else {
            makeLevel(c.code);
        }
        ASSERT_EQ(game.verdictStage, 2) << c.name;
        SolverLevel level = solverLevelFromBoard();
        if (level.width == 0 || level.height == 0) {
            EXPECT_EQ(game.verdictSolvable, Solvability::NoAnimal) << c.name;
        } else if (!solveLevel(&solver, level, nullptr)) {
            EXPECT_EQ(game.verdictSolvable, Solvability::NoWinningPath) << c.name;
        } else {
            LevelFigures figures;
            rateLevel(&solver, level, &figures);
            EXPECT_EQ(game.verdictSolvable, Solvability::Solvable) << c.name;
            EXPECT_EQ(game.verdictWins, figures.wins) << c.name;
            EXPECT_EQ(game.verdictDifficulty, figures.difficulty) << c.name;
        }
        EXPECT_EQ(textLine(), verdictOnBoard()) << c.name;
    }
}

TEST(Designer, EveryChangeOfTheBoardAsksAgainAndATooltipStillWins) {
    enterEditor();
    // A fresh editor says nothing: the blank board is no design yet.
    EXPECT_EQ(textLine(), "");
    uint32_t serial = game.verdictSerial;

    click(cellX(1), cellY(1)); // a cell turned over
    EXPECT_GT(game.verdictSerial, serial);
    serial = game.verdictSerial;
    EXPECT_EQ(textLine(), verdictOnBoard());

    click(WiderArrow); // the blank 3 x 2 board
    EXPECT_GT(game.verdictSerial, serial);
    serial = game.verdictSerial;
    EXPECT_EQ(game.gridWidth, 5);
    EXPECT_EQ(textLine(), verdictOnBoard());

    makeLevelOfRows("A");
    EXPECT_GT(game.verdictSerial, serial);
    EXPECT_EQ(textLine(), "1 WAY TO WIN - DIFFICULTY 1 - P PLAYS IT");

    // Over the Clear button its tooltip wins; off it the verdict comes back.
    queueMotion(centreOf(ClearCodeButton).x, centreOf(ClearCodeButton).y);
    frame();
    EXPECT_STREQ(game.tooltipText, "CLEAR LEVEL CODE");
    EXPECT_EQ(textLine(), "1 WAY TO WIN - DIFFICULTY 1 - P PLAYS IT");

    // Back to the menu and in again: the new blank board has no verdict yet.
    click(QuitButton);
    ASSERT_EQ(game.screenMode, ScreenMode::Menu);
    click(DesignHit);
    ASSERT_EQ(game.screenMode, ScreenMode::Editor);
    game.tooltipText[0] = '\0';
    EXPECT_EQ(textLine(), "");
}

// A verdict still coming says so once it has kept the text line waiting a little; a verdict
// always fits in the window, 41 characters from the line's margin.
TEST(Designer, TheTextLineSaysWhatIsKnownAndFitsTheWindow) {
    struct Case {
        int stage, solvable, age, wins, difficulty;
        const char* text;
    } cases[] = {
        {0, 0, 0, 0, 0, ""},
        {0, 0, 6, 0, 0, "FINDING OUT IF IT CAN BE WON"},
        {1, 1, 0, 0, 0, ""},
        {1, 1, 6, 0, 0, "CAN BE WON - COUNTING THE WAYS"},
        // a lost board has nothing left to rate
        {1, 0, 0, 0, 0, "NO PATH WINS THIS BOARD - P PLAYS IT"},
        {1, -1, 0, 0, 0, "NO ANIMAL ON THE BOARD"},
        {2, 1, 0, 3, 2, "3 WAYS TO WIN - DIFFICULTY 2 - P PLAYS IT"},
        {2, 1, 0, 1, 9, "1 WAY TO WIN - DIFFICULTY 9 - P PLAYS IT"},
        {2, 1, 0, 3, 22, "3 WAYS TO WIN-DIFFICULTY 22-P PLAYS IT"},
        {2, 1, 0, 12, 34, "12 WAYS TO WIN-DIFFICULTY 34-P PLAYS IT"},
        {2, 1, 0, 255, 104, "255 WAYS TO WIN-DIFFICULTY 104-P PLAYS IT"},
    };
    for (const Case& c : cases) {
        freshGame();
        game.showVerdict = 1;
        game.verdictStage = c.stage;
        game.verdictSolvable = static_cast<Solvability>(c.solvable);
        game.verdictAge = c.age;
        game.verdictWins = c.wins;
        game.verdictDifficulty = c.difficulty;
        char text[64];
        designerTextLine(text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.stage << " " << c.solvable << " " << c.age;
        // From the line's left margin to the window's edge: 41 glyphs, 7 pixels apart.
        EXPECT_LE(std::strlen(text), 41u) << text;
    }
}

TEST(Designer, ShiftDraggingPaintsEveryCellPassedWithThePressedCellsKind) {
    enterEditor();
    // A checkerboard, A where column and row add up to an even number.
    const char* checkers =
        "ABABABAB/BABABABA/ABABABAB/BABABABA/ABABABAB/BABABABA/ABABABAB/BABABABA";
    makeLevelOfRows(checkers);
    CellKind expected[GridCells][GridCells];
    for (int x = 1; x <= 8; x++) {
        for (int y = 1; y <= 8; y++) {
            expected[x][y] = (x + y) % 2 == 0 ? CellKind::AnimalA : CellKind::AnimalB;
        }
    }
    queueKeyDown(GameKey::KeyLeftShift);
    click(cellX(1), cellY(1)); // A turns B: the drag paints B
    // Five cells to the right in one motion: the cells in between are painted as well. Then
    // down the column, out over the frame, and back in along the last row.
    int moves[][2] = {{6, 1}, {6, 4}, {6, 9}, {8, 8}};
    for (const auto& move : moves) {
        queueMotion(cellX(move[0]), cellY(move[1]), 1);
        frame();
    }
    for (int x = 1; x <= 6; x++) {
        expected[x][1] = CellKind::AnimalB;
    }
    for (int y = 1; y <= 8; y++) {
        expected[6][y] = CellKind::AnimalB;
    }
    expected[7][8] = expected[8][8] = CellKind::AnimalB; // on the line from (6, 9) to (8, 8)
    for (int x = 1; x <= 8; x++) {
        for (int y = 1; y <= 8; y++) {
            EXPECT_EQ(game.cells[x][y].kind, expected[x][y]) << x << "," << y;
        }
    }
    EXPECT_EQ(game.cells[6][9].kind, CellKind::Frame);

    // Once a motion says the button is up, moving paints nothing more.
    queueMotion(cellX(3), cellY(3), 0);
    frame();
    queueMotion(cellX(3), cellY(5), 1);
    frame();
    EXPECT_EQ(game.cells[3][4].kind, CellKind::AnimalB);
    EXPECT_EQ(game.cells[3][5].kind, CellKind::AnimalA);

    // A press on a B cell paints A; a press on the frame paints nothing.
    click(cellX(2), cellY(3));
    queueMotion(cellX(2), cellY(5), 1);
    frame();
    EXPECT_EQ(game.cells[2][3].kind, CellKind::AnimalA);
    EXPECT_EQ(game.cells[2][4].kind, CellKind::AnimalA);
    EXPECT_EQ(game.cells[2][5].kind, CellKind::AnimalA);
    click(cellX(0), cellY(3));
    queueMotion(cellX(4), cellY(3), 1);
    frame();
    // The last press painted A: a drag painting on with it would turn (4, 3) over.
    EXPECT_EQ(game.cells[3][3].kind, CellKind::AnimalA);
    EXPECT_EQ(game.cells[4][3].kind, CellKind::AnimalB);

    // Letting Shift go ends the painting; the right Shift paints as the left one does.
    click(cellX(5), cellY(5)); // A turns B
    queueKeyUp(GameKey::KeyLeftShift);
    queueMotion(cellX(5), cellY(7), 1);
    frame();
    EXPECT_EQ(game.cells[5][5].kind, CellKind::AnimalB);
    EXPECT_EQ(game.cells[5][7].kind, CellKind::AnimalA);
    queueKeyDown(GameKey::KeyRightShift);
    click(cellX(7), cellY(1)); // A turns B
    queueMotion(cellX(7), cellY(3), 1);
    frame();
    EXPECT_EQ(game.cells[7][2].kind, CellKind::AnimalB);
    EXPECT_EQ(game.cells[7][3].kind, CellKind::AnimalB);
}

TEST(Designer, PlayThenQuitGivesTheDesignBackByteForByteAndSavesNothing) {
    enterEditor();
    const char* rows = "AAB/ABA/BAA";
    makeLevelOfRows(rows);
    click(cellX(3), cellY(3)); // the design differs from its code now
    // Half a code in the box, typed after the board was made.
    game.codeLength = 0;
    for (int key : {1, 2, 3, 4, 5, 6, 7}) {
        press(digitKey(key));
    }
    ASSERT_EQ(game.codeLength, 7);
    static GameState before;
    before = game;
    SolverLevel level = solverLevelFromBoard();
    SolverPath path;
    ASSERT_TRUE(solveLevel(&solver, level, &path));

    queueKeyDown(GameKey::KeyP);
    frame();
    ASSERT_EQ(game.screenMode, ScreenMode::Play);
    EXPECT_EQ(game.introTimer, 8); // its intro runs
    queueKeyUp(GameKey::KeyP);
    EXPECT_EQ(solverLevelFromBoard().width, level.width);
    frames(120);
    for (int i = 0; i < path.length; i++) {
        click(cellX(path.points[i].x), cellY(path.points[i].y));
    }
    ASSERT_EQ(game.pathLength, path.length);
    queueButton(3);
    frames(100);
    EXPECT_EQ(game.result, LevelResult::Complete);
    // N, which goes on to the next level after a Complete, leaves a played design alone.
    press(GameKey::KeyN);
    EXPECT_EQ(game.currentPage, TrialPage);
    EXPECT_EQ(game.result, LevelResult::Complete);
    // Replay plays the design again, and the second win stores nothing either.
    click(ReplayButton);
    EXPECT_EQ(game.result, LevelResult::Pending);
    SolverLevel again = solverLevelFromBoard();
    EXPECT_EQ(std::memcmp(&again, &level, sizeof level), 0);
    frames(200);
    EXPECT_EQ(game.panelOpen, 0); // no panel opening by itself after a played design

    click(QuitButton);
    ASSERT_EQ(game.screenMode, ScreenMode::Editor);
    EXPECT_EQ(std::memcmp(game.cells, before.cells, sizeof game.cells), 0);
    EXPECT_EQ(game.gridWidth, before.gridWidth);
    EXPECT_EQ(game.gridHeight, before.gridHeight);
    EXPECT_EQ(game.gridOriginX, before.gridOriginX);
    EXPECT_EQ(game.gridOriginY, before.gridOriginY);
    EXPECT_EQ(game.spriteA, before.spriteA);
    EXPECT_EQ(game.spriteB, before.spriteB);
    EXPECT_EQ(std::memcmp(game.codeDigits, before.codeDigits, sizeof game.codeDigits), 0);
    EXPECT_EQ(game.codeLength, before.codeLength);
    EXPECT_EQ(std::memcmp(game.levels, before.levels, sizeof game.levels), 0);
    EXPECT_EQ(game.currentPage, before.currentPage);
    EXPECT_EQ(game.currentLevel, before.currentLevel);
    EXPECT_FALSE(fileExists(game.progressPath));

    // The editor goes on as before: a Quit from it returns to the menu.
    click(QuitButton);
    EXPECT_EQ(game.screenMode, ScreenMode::Menu);
}

TEST(Designer, CtrlZPutsTheSlotBackAsItWasBeforeTheSave) {
    struct Case {
        const char* name;
        int slot;
        LevelState state; // the slot before the save
        int solutionLength;
    } cases[] = {
        {"an open slot", 0, LevelState::Open, 0},
        {"a solved slot", 12, LevelState::Solved, 3},
        {"a vacant slot", 42, LevelState::Vacant, 0},
    };
    for (const Case& c : cases) {
        enterEditor();
        LevelRecord& slot = game.levels[1][c.slot];
        slot.state = c.state;
        slot.solutionLength = c.solutionLength;
        for (int i = 0; i < c.solutionLength; i++) {
            slot.solution[i] = {i + 1, 1};
        }
        if (c.state != LevelState::Vacant) {
            std::snprintf(slot.code, sizeof slot.code, "%s", game.defaultCustomCode);
        }
        saveProgress();
        const LevelRecord previous = slot;

        click(LevelToCodeArrow); // 30 digits of the blank board
        click(SaveCodeButton);
        clickSlot(c.slot);
        ASSERT_EQ(game.panelOpen, 0) << c.name;
        ASSERT_EQ(slot.state, LevelState::Open) << c.name;
        std::string saved = "SAVED IN SLOT " + std::to_string(c.slot + 1);
        EXPECT_EQ(textLine(), saved) << c.name;

        press(GameKey::KeyZ, GameKey::KeyLeftCtrl);
        EXPECT_EQ(std::memcmp(&slot, &previous, sizeof slot), 0) << c.name;
        std::string restored = "SLOT " + std::to_string(c.slot + 1) + " RESTORED";
        EXPECT_EQ(textLine(), restored) << c.name;

        // The file holds the record as it was: read back into a fresh table.
        char path[256];
        std::snprintf(path, sizeof path, "%s", game.progressPath);
        resetGameState();
        std::snprintf(game.progressPath, sizeof game.progressPath, "%s", path);
        loadProgress();
        const LevelRecord& read = game.levels[1][c.slot];
        EXPECT_EQ(read.state, c.state) << c.name;
        EXPECT_EQ(read.solutionLength, c.solutionLength) << c.name;
        EXPECT_EQ(std::memcmp(read.solution, previous.solution,
                              sizeof(PathPoint) * (size_t)c.solutionLength),
                  0)
            << c.name;
        if (c.state != LevelState::Vacant) {
            EXPECT_STREQ(read.code, previous.code) << c.name;
        }
    }
}

TEST(Designer, ABoardEditedAwayFromTheBoxsCodeIsSaidAndSoIsItsSave) {
    const std::string warning = "BOARD DIFFERS FROM THE CODE IN THE BOX";
    struct Case {
        const char* name;
        void (*after)(); // what follows a click on a cell of the board made from the code
        bool differs;
    } cases[] = {
        {"a cell changed", [] {}, true},
        {"the cell changed back", [] { click(cellX(2), cellY(1)); }, false},
        {"a digit typed since",
         [] {
             press(GameKey::KeyBackspace);
             press(GameKey::KeyDigit7);
         },
         false},
        {"the board's code made", [] { click(LevelToCodeArrow); }, false},
        {"the code box cleared", [] { click(ClearCodeButton); }, false},
        {"a resize", [] { click(WiderArrow); }, true},
        {"the code made into the board", [] { click(CodeToLevelArrow); }, false},
    };
    for (const Case& c : cases) {
        enterEditor();
        makeLevelOfRows("AAB/ABA/BAA");
        click(cellX(2), cellY(1));
        c.after();
        EXPECT_EQ(boardDiffersFromCode(), c.differs) << c.name;
        // The verdict or the last message first, the warning in the next turn; before the
        // first turn is over, the line says only the one.
        std::string first = textLine();
        frames(150);
        std::string second = textLine();
        EXPECT_NE(first, warning) << c.name;
        EXPECT_EQ(second == warning, c.differs) << c.name << ": " << second;
        frames(150);
        EXPECT_NE(textLine(), warning) << c.name;

        click(SaveCodeButton);
        if (game.codeLength < CodeDigits) {
            continue; // no Save without a whole code
        }
        clickSlot(2);
        EXPECT_EQ(textLine(),
                  c.differs ? "SAVED IN SLOT 3 - BOX CODE, NOT THE BOARD" : "SAVED IN SLOT 3")
            << c.name;
        click(SaveCodeButton);
        clickSlot(99); // two more digits: the shorter wording
        EXPECT_EQ(textLine(),
                  c.differs ? "SAVED IN SLOT 100 - BOX CODE, NOT BOARD" : "SAVED IN SLOT 100")
            << c.name;
    }
}

std::string copied;

bool fakeCopy(const char* text) {
    copied = text;
    return true;
}

TEST(Designer, CtrlCCopiesTheBoardsCodeAndLeavesTheBoxAlone) {
    enterEditor();
    game.platform.copyToClipboard = fakeCopy;
    copied.clear();
    makeLevelOfRows("AAB/ABA/BAA");
    click(cellX(1), cellY(1));
    char code[32];
    ASSERT_TRUE(codeFromRows("BAB/ABA/BAA", code)); // the board after the click
    uint8_t box[CodeDigits];
    std::memcpy(box, game.codeDigits, sizeof box);
    press(GameKey::KeyC); // C alone copies nothing
    EXPECT_EQ(copied, "");
    press(GameKey::KeyC, GameKey::KeyLeftCtrl);
    EXPECT_EQ(copied, code);
    EXPECT_EQ(textLine(), "CODE COPIED");
    EXPECT_EQ(game.codeLength, CodeDigits);
    EXPECT_EQ(std::memcmp(box, game.codeDigits, sizeof box), 0);
    game.platform.copyToClipboard = nullptr;
    press(GameKey::KeyC, GameKey::KeyLeftCtrl);
    EXPECT_EQ(textLine(), "NO CLIPBOARD TO COPY TO");
}

TEST(Designer, OneSaveIsUndoneOnceAndOnlyWhileTheSlotHoldsIt) {
    enterEditor();
    press(GameKey::KeyZ, GameKey::KeyLeftCtrl);
    EXPECT_EQ(textLine(), "NOTHING TO UNDO");

    click(LevelToCodeArrow);
    click(SaveCodeButton);
    clickSlot(3);
    press(GameKey::KeyZ, GameKey::KeyLeftCtrl);
    EXPECT_EQ(game.levels[1][3].state, LevelState::Vacant);
    press(GameKey::KeyZ, GameKey::KeyLeftCtrl);
    EXPECT_EQ(textLine(), "NOTHING TO UNDO");

    // A slot changed after the save (its level solved) is not put back.
    click(SaveCodeButton);
    clickSlot(3);
    game.levels[1][3].state = LevelState::Solved;
    press(GameKey::KeyZ, GameKey::KeyLeftCtrl);
    EXPECT_EQ(game.levels[1][3].state, LevelState::Solved);
    EXPECT_EQ(textLine(), "SLOT 4 CHANGED SINCE THE SAVE");

    // Z without Ctrl undoes nothing.
    click(SaveCodeButton);
    clickSlot(3);
    press(GameKey::KeyZ);
    EXPECT_EQ(game.levels[1][3].state, LevelState::Open);
}

TEST(Designer, APasteSaysWhatArrivedAndTheBoxGetsWhatItAlwaysDid) {
    struct Case {
        int length;
        const char* text;
        int lengthAfter;
        const char* said;
    } cases[] = {
        {28, "12 34-56", 30, "PASTED 2 DIGITS"},
        {0, "a1\nb2 3", 3, "PASTED 3 DIGITS"},
        {29, "7", 30, "PASTED 1 DIGIT"},
        {5, nullptr, 5, "NO DIGITS IN THE CLIPBOARD"},
        {5, "no code here", 5, "NO DIGITS IN THE CLIPBOARD"},
        {30, "999", 30, "THE CODE BOX IS FULL"},
    };
    for (const Case& c : cases) {
        enterEditor();
        game.codeLength = c.length;
        clipboard = c.text;
        press(GameKey::KeyV, GameKey::KeyLeftCtrl);
        EXPECT_EQ(game.codeLength, c.lengthAfter) << c.said;
        EXPECT_EQ(textLine(), c.said);
    }
}
