// The level table: storing a solution, unlocking the next built-in row, the editor's save, and
// what the progress file written at that moment holds.
#include "progress/level_table.h"
#include "progress/progress_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The file is read afresh at each call, so a caller sees the latest save. If it can't be opened,
// the result is an empty string.
static std::string fileText() {
    std::ifstream file(game.progressPath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lines of one record in the progress file text, read the way the format lays them out.
static std::vector<std::string> recordLines(const std::string& text, int page, int index) {
    // Records vary in length and carry no index, so the walk starts at page 0, record 0 and reads
    // past each record before the wanted one. A wrong line count in one record would shift every
    // later one.
    std::istringstream in(text);
    std::string line;
    for (int p = 0; p < PageCount; p++) {
        for (int i = 0; i < LevelsPerPage; i++) {
            std::vector<std::string> lines;
            std::getline(in, line);
            lines.push_back(line);
            int state = 0;
            int length = 0;
            std::istringstream(line) >> state >> length;
            // After the header come one line per path point and, on page 1, a code line unless the
            // slot is Vacant. A custom header "2 3" is thus followed by four lines, and a built-in
            // "3 2" by two.
            for (int n = 0; n < length + (p == 1 && state != 0 ? 1 : 0); n++) { // 0: Vacant
                std::getline(in, line);
                lines.push_back(line);
            }
            if (p == page && i == index) {
                return lines;
            }
        }
    }
    // Reached only for a page or index out of range; at(0) on this empty result then throws and
    // fails the test.
    return {};
}

static std::vector<int> builtInStatesInFile() {
    std::vector<int> states;
    for (int i = 0; i < LevelsPerPage; i++) {
        // Stays -1 when the header line is empty, as with a missing file, so it can't pass for a
        // real state.
        int state = -1;
        std::istringstream(recordLines(fileText(), 0, i).at(0)) >> state;
        states.push_back(state);
    }
    return states;
}

static std::vector<int> builtInStates() {
    std::vector<int> states;
    for (const LevelRecord& record : game.levels[0]) {
        states.push_back(static_cast<int>(record.state));
    }
    return states;
}

// The verdict's calls: the committed path is still in path, pathLength is already 0; the save
// follows the store.
static void solve(int page, int index, const std::vector<PathPoint>& points) {
    game.currentPage = page;
    game.currentLevel = index;
    for (size_t i = 0; i < points.size(); i++) {
        game.path[i] = points[i];
    }
    // The store has to take the length from here, since pathLength is 0 by then.
    game.committedLength = (int)points.size();
    game.pathLength = 0;
    storeSolution();
    saveProgress();
}

TEST(LevelTable, SolvingOpensTheNextBuiltInRowWhenItsRowIsWhole) {
    struct Case {
        const char* name;
        int page, index;            // the level solved
        std::vector<int> solved;    // built-in records Solved before
        std::vector<int> openFirst; // built-in records Open before (others keep the defaults)
        int opensFrom;              // first record of the row that must open, or -1
    };
    // Rows are ten records by index: solving 4 completes 0 to 9 and opens 10 to 19. In the second
    // case 7 is still unsolved, so nothing opens.
    const std::vector<Case> cases = {
        {"last open level of the first row", 0, 4, {0, 1, 2, 3, 5, 6, 7, 8, 9}, {}, 10},
        {"another level of the row still open", 0, 4, {0, 1, 2, 3, 5, 6, 8, 9}, {}, -1},
        {"only Locked records of the next row change",
         0,
         19,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20},
         {21},
         20},
        {"the last row has no next row", 0, 95, {90, 91, 92, 93, 94, 96, 97, 98, 99}, {}, -1},
        {"a custom solve tests the built-in row of its index",
         1,
         23,
         {20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
         {},
         30},
        {"a custom solve leaves an unsolved built-in row alone",
         1,
         23,
         {20, 21, 22, 24, 25, 26, 27, 28, 29},
         {},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        for (int i : c.solved) {
            game.levels[0][i].state = LevelState::Solved;
        }
        for (int i : c.openFirst) {
            game.levels[0][i].state = LevelState::Open;
        }
        // Taken before the solve, then changed by hand below, so that any other record the solve
        // touches shows up as a difference.
        std::vector<int> expected = builtInStates();
        // A custom solve leaves the built-in record of the same index as it was.
        if (c.page == 0) {
            expected[c.index] = static_cast<int>(LevelState::Solved);
        }
        // The test for i >= 0 keeps -1 from running the loop over records 0 to 8.
        for (int i = c.opensFrom; i >= 0 && i < c.opensFrom + 10; i++) {
            // With opensFrom 20, record 20 stays Solved and 21 stays Open, while Locked ones among
            // 22 to 29 become Open.
            if (expected[i] == static_cast<int>(LevelState::Locked)) {
                expected[i] = static_cast<int>(LevelState::Open);
            }
        }
        solve(c.page, c.index, {{1, 1}, {2, 1}, {3, 1}});

        const LevelRecord& record = game.levels[c.page][c.index];
        EXPECT_EQ(record.state, LevelState::Solved);
        ASSERT_EQ(record.solutionLength, 3);
        EXPECT_EQ(record.solution[2].x, 3);
        EXPECT_EQ(record.solution[2].y, 1);
        EXPECT_EQ(game.panelAutoOpenDelay, 128);
        EXPECT_EQ(builtInStates(), expected);
        EXPECT_EQ(builtInStatesInFile(), expected); // the file of this very moment
        EXPECT_EQ(recordLines(fileText(), c.page, c.index).at(0), "3 3");
    }
}

// The length must shrink from 5 to 2 along with the points. Comparing the whole record also
// catches leftover points in the file.
TEST(LevelTable, ASecondSolveWithAShorterPathReplacesTheStoredOne) {
    freshGame();
    solve(0, 7, {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}});
    solve(0, 7, {{4, 4}, {4, 5}});
    const LevelRecord& record = game.levels[0][7];
    EXPECT_EQ(record.state, LevelState::Solved);
    ASSERT_EQ(record.solutionLength, 2);
    EXPECT_EQ(record.solution[0].x, 4);
    EXPECT_EQ(record.solution[1].y, 5);
    EXPECT_EQ(recordLines(fileText(), 0, 7), (std::vector<std::string>{"3 2", "4 4", "4 5"}));
}

TEST(LevelTable, SavingACodeIntoACustomSlotOpensItAndKeepsItsSolution) {
    struct Case {
        const char* name;
        int slot;
        LevelState stateBefore;
        std::vector<PathPoint> solution; // stored before the save
    };
    const std::vector<Case> cases = {
        {"a Vacant slot", 42, LevelState::Vacant, {}},
        {"an Open slot", 0, LevelState::Open, {}},
        {"a Solved slot keeps its old path", 99, LevelState::Solved, {{1, 1}, {2, 1}, {2, 2}}},
    };
    const std::string code = "904622734101462273416543829120";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        // A reference into the table, taken after freshGame, so the checks below see what the save
        // wrote.
        LevelRecord& record = game.levels[1][c.slot];
        record.state = c.stateBefore;
        // An old code that differs from the new one, so a save that left the code alone would
        // fail.
        std::snprintf(record.code, sizeof record.code, "111111111111111111111111111111");
        record.solutionLength = (int)c.solution.size();
        for (size_t i = 0; i < c.solution.size(); i++) {
            record.solution[i] = c.solution[i];
        }
        for (int i = 0; i < CodeDigits; i++) {
            // The box holds digit values, not characters: '9' is stored as 9.
            game.codeDigits[i] = (uint8_t)(code[i] - '0');
        }
        game.codeLength = CodeDigits;

        saveCodeIntoSlot(c.slot);
        saveProgress(); // as the panel does after the store

        // Even a Solved slot goes back to Open, since its code has been replaced.
        EXPECT_EQ(record.state, LevelState::Open);
        EXPECT_EQ(std::string(record.code), code);
        EXPECT_EQ(record.solutionLength, (int)c.solution.size());
        // The expected record has state 2 for Open, the old path and then the code. Slot 99 gives
        // "2 3", three points and the code; slot 42 gives "2 0" and the code.
        std::vector<std::string> lines = {"2 " + std::to_string(c.solution.size())};
        for (const PathPoint& point : c.solution) {
            lines.push_back(std::to_string(point.x) + " " + std::to_string(point.y));
        }
        lines.push_back(code);
        EXPECT_EQ(recordLines(fileText(), 1, c.slot), lines);
    }
}
