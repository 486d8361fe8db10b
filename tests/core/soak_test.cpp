// Random input for a long while: mouse anywhere (off the window too), every key, Ctrl+V with
// random clipboard text, on every screen, from random progress files. Every frame must leave
// the record within its invariants, and every progress file written must read back as the
// table that wrote it.
#include "app/frame.h"
#include "app/screen_change.h"
#include "editor/editor.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "menu/menu.h"
#include "panel/panel.h"
#include "progress/progress_file.h"
#include "puzzle/play.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::mt19937 random(2024);

int pick(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// The clipboard of the moment: up to 64 KiB of anything, digits, text or binary.
std::string clipboard;

int randomClipboard(char* buffer, int capacity) {
    if (clipboard.empty()) {
        return -1;
    }
    int length = (int)clipboard.size() < capacity - 1 ? (int)clipboard.size() : capacity - 1;
    std::memcpy(buffer, clipboard.data(), length);
    buffer[length] = '\0';
    return length;
}

std::string randomText() {
    std::string text;
    int size = pick(0, 3) == 0 ? pick(0, 64 * 1024) : pick(0, 80);
    int kind = pick(0, 2);
    for (int i = 0; i < size; i++) {
        text += kind == 0   ? (char)('0' + pick(0, 9))
                : kind == 1 ? " 0123456789-abc\n"[pick(0, 15)]
                            : (char)pick(0, 255);
    }
    return text;
}

// The places worth a click: every control of every screen, the grid and the panel's slots.
const std::vector<Rect> controls = {
    PuzzleHit,       DesignHit,      PalToggleHit,     QuitButton,       LevelsButton,
    FlipButton,      CancelButton,   ReplayButton,     SolveButton,      ClearCodeButton,
    PasteCodeButton, SaveCodeButton, CodeToLevelArrow, LevelToCodeArrow, NarrowerArrow,
    WiderArrow,      ShorterArrow,   TallerArrow,
};

void randomPointer(int* x, int* y) {
    int aim = pick(0, 9);
    if (aim < 4) {
        const Rect& rect = controls[pick(0, (int)controls.size() - 1)];
        *x = rect.x + pick(1, rect.w - 1);
        *y = rect.y + pick(1, rect.h - 1);
    } else if (aim < 8) {
        *x = pick(0, 299); // on the window: the grid, the panel's slots
        *y = pick(0, 314);
    } else {
        *x = pick(-20000, 20000); // off the window, far off too
        *y = pick(-20000, 20000);
    }
}

void queueRandomEvents() {
    for (int n = pick(0, 3); n > 0; n--) {
        int x = 0, y = 0;
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
            randomPointer(&x, &y);
            queueMotion(x, y, pick(0, 7));
            break;
        case 3:
        case 4:
            randomPointer(&x, &y);
            queueMotion(x, y);
            queueButton(pick(0, 6));
            break;
        case 5: {
            queueKeyDown(pick(0, 3) == 0 ? static_cast<GameKey>(pick(-5, KeyCount + 5))
                                         : digitKey(pick(0, 9)));
            break;
        }
        case 6:
            queueKeyUp(static_cast<GameKey>(pick(-5, KeyCount + 5)));
            break;
        case 7:
            queueKeyDown(GameKey::KeyBackspace);
            break;
        case 8: // Ctrl+V, held a frame or more
            clipboard = randomText();
            queueKeyDown(GameKey::KeyLeftCtrl);
            queueKeyDown(GameKey::KeyV);
            break;
        default:
            queueKeyUp(GameKey::KeyLeftCtrl);
            queueKeyUp(GameKey::KeyV);
            break;
        }
    }
    if (pick(0, 3000) == 0) {
        queueKeyDown(GameKey::KeyEscape);
    }
}

// A progress file to start from: the game's own text of a random table, or that text
// damaged, or random bytes.
std::string randomProgressFile() {
    for (int page = 0; page < PageCount; page++) {
        for (LevelRecord& record : game.levels[page]) {
            // Locked to Solved on the built-in page, Vacant to Solved on the custom one.
            record.state = static_cast<LevelState>(page == 0 ? pick(1, 3) : pick(0, 3));
            record.solutionLength = pick(0, 4) == 0 ? pick(0, MaxPathLength) : 0;
            for (int i = 0; i < record.solutionLength; i++) {
                record.solution[i] = {pick(-3, 12), pick(-3, 12)};
            }
            for (int i = 0; i < CodeDigits; i++) {
                record.code[i] = (char)('0' + pick(0, 9));
            }
            record.code[CodeDigits] = '\0';
        }
    }
    static char text[ProgressTextCapacity];
    std::string file(text, formProgressText(text, sizeof text));
    int way = pick(0, 2);
    for (int damage = way == 0 ? 0 : pick(1, 20); damage > 0 && !file.empty(); damage--) {
        file[pick(0, (int)file.size() - 1)] = (char)pick(0, 255);
    }
    if (way == 2) {
        file.resize(pick(0, (int)file.size()));
    }
    return file;
}

std::string readFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool validState(int page, LevelState state) {
    return state == LevelState::Open || state == LevelState::Solved ||
           state == (page == 0 ? LevelState::Locked : LevelState::Vacant);
}

// What must hold after every frame, whatever came in.
void expectInvariants() {
    const GameState& g = game;
    ASSERT_TRUE(g.screenMode == ScreenMode::Play || g.screenMode == ScreenMode::Menu ||
                g.screenMode == ScreenMode::Editor);
    ASSERT_TRUE(g.codeLength >= 0 && g.codeLength <= CodeDigits) << g.codeLength;
    for (uint8_t digit : g.codeDigits) {
        ASSERT_LE(digit, 9);
    }
    // No board before the first level start; then the frame and at most ten cells.
    ASSERT_TRUE(g.gridWidth == 0 || (g.gridWidth >= 2 && g.gridWidth <= GridCells - 1));
    ASSERT_TRUE(g.gridHeight == 0 || (g.gridHeight >= 2 && g.gridHeight <= GridCells - 1));
    ASSERT_TRUE(g.pathLength >= 0 && g.pathLength <= MaxPathLength) << g.pathLength;
    for (int i = 0; i < g.pathLength; i++) {
        ASSERT_TRUE(g.path[i].x >= 0 && g.path[i].x < g.gridWidth) << i;
        ASSERT_TRUE(g.path[i].y >= 0 && g.path[i].y < g.gridHeight) << i;
    }
    ASSERT_TRUE(g.committedLength >= 0 && g.committedLength <= MaxPathLength);
    ASSERT_TRUE(g.result >= LevelResult::Failed && g.result <= LevelResult::Complete);
    ASSERT_TRUE(g.introTimer >= 0 && g.introTimer <= IntroDone) << g.introTimer;
    // The current record is one of the table's, or the editor's design while P plays it.
    ASSERT_TRUE(g.currentPage == 0 || g.currentPage == 1 ||
                (g.designOnTrial && g.currentPage == TrialPage));
    ASSERT_TRUE(g.currentLevel == EditorBlank ||
                (g.currentLevel >= 0 && g.currentLevel < LevelsPerPage));
    ASSERT_TRUE(g.panelOpen == 0 || g.panelOpen == 1);
    ASSERT_TRUE(g.panelSlide >= 0 && g.panelSlide <= 16) << g.panelSlide;
    ASSERT_TRUE(g.panelTab == 0 || g.panelTab == 1);
    ASSERT_TRUE(g.tooltipShown >= 0 && g.tooltipShown <= 255);
    ASSERT_TRUE(g.caretBlink >= 0 && g.caretBlink < 12) << g.caretBlink;
    ASSERT_TRUE(g.soundRequestCount >= 0 && g.soundRequestCount <= MaxSoundRequests);
    for (int page = 0; page < PageCount; page++) {
        for (int i = 0; i < LevelsPerPage; i++) {
            const LevelRecord& record = g.levels[page][i];
            ASSERT_TRUE(validState(page, record.state)) << page << " " << i;
            ASSERT_TRUE(record.solutionLength >= 0 && record.solutionLength <= MaxPathLength);
            ASSERT_TRUE(page == 1 || std::strcmp(record.code, g.builtInCodes[i]) == 0);
        }
    }
    for (int x = 0; x < GridCells; x++) {
        for (int y = 0; y < GridCells; y++) {
            CellKind kind = g.cells[x][y].kind;
            ASSERT_TRUE(kind >= CellKind::Empty && kind <= CellKind::AnimalB) << x << " " << y;
        }
    }
}

// The file a save wrote: the same table read back, without damage.
void expectReadsBack(const std::string& file) {
    static LevelRecord table[PageCount][LevelsPerPage];
    std::memcpy(table, game.levels, sizeof table);
    static char text[ProgressTextCapacity];
    std::string written(text, formProgressText(text, sizeof text));
    EXPECT_TRUE(readProgressText(file.data(), file.size())) << "the file read as damaged";
    EXPECT_TRUE(file == written) << "the file is not the table that wrote it";
    EXPECT_TRUE(std::string(text, formProgressText(text, sizeof text)) == written)
        << "the file read back as another table";
    std::memcpy(game.levels, table, sizeof table);
}

TEST(Soak, RandomInputOnEveryScreenKeepsTheRecordWholeAndEverySaveReadable) {
    const int runs = 20;
    const int framesPerRun = 10000;
    int frameCount = 0;
    int saves = 0;
    std::map<ScreenMode, int> modesSeen;
    for (int run = 0; run < runs; run++) {
        freshGame();
        game.platform.clipboardText = randomClipboard;
        std::string start = randomProgressFile();
        std::ofstream(game.progressPath, std::ios::binary) << start;
        loadProgress();
        enterStartScreen();
        struct stat last = {};
        stat(game.progressPath, &last);
        for (int f = 0; f < framesPerRun; f++) {
            queueRandomEvents();
            // The game's own frame, which never waits for the editor's verdict: random boards
            // of one kind all over take a second each to rate, beside the frames.
            stepFrame();
            frameCount++;
            game.quitRequested = false; // Esc: the next start goes on from here
            modesSeen[game.screenMode]++;
            expectInvariants();
            if (testing::Test::HasFatalFailure()) {
                FAIL() << "run " << run << ", frame " << f;
            }
            struct stat now = {};
            stat(game.progressPath, &now);
            if (now.st_ino != last.st_ino || now.st_mtim.tv_nsec != last.st_mtim.tv_nsec ||
                now.st_size != last.st_size) {
                saves++;
                expectReadsBack(readFile(game.progressPath));
                last = now;
            }
        }
    }
    std::printf("%d frames, %d saves; frames on the menu %d, in play %d, in the editor %d\n",
                frameCount, saves, modesSeen[ScreenMode::Menu], modesSeen[ScreenMode::Play],
                modesSeen[ScreenMode::Editor]);
    EXPECT_GE(frameCount, 200000);
    EXPECT_GT(saves, 0);
    EXPECT_GT(modesSeen[ScreenMode::Play], frameCount / 20);
    EXPECT_GT(modesSeen[ScreenMode::Editor], frameCount / 20);
}

} // namespace
