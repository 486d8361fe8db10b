// The solver against every drawable path on small boards, against the game's own rules, and
// on hand-made levels with known answers.
#include "codes/level_code.h"
#include "solver/degree_check.h"
#include "solver/rating.h"
#include "solver/solver.h"
#include "support/rating_reference.h"
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

SolverContext solver;

// A level as its rows, "AB/BA", for a failure's message.
std::string levelRows(const SolverLevel& level) {
    std::string rows;
    for (int r = 0; r < level.height; r++) {
        for (int x = 0; x < level.width; x++) {
            rows += level.rowsA[r] >> x & 1 ? 'A' : 'B';
        }
        rows += r + 1 < level.height ? "/" : "";
    }
    return rows;
}

SolverLevel levelFromRows(const char* rows) {
    SolverLevel level = {};
    for (const char* p = rows; *p; p++) {
        if (*p == '/') {
            level.height++;
            level.width = 0;
        } else {
            level.rowsA[level.height] |= (uint8_t)((*p == 'A') << level.width++);
        }
    }
    level.height++;
    return level;
}

// The interior cells a row choice flips, bit (y * width + x) for interior cell (x, y).
uint32_t flipSet(const SolverLevel& level, RowChoice choice) {
    uint32_t set = 0;
    uint32_t full = (1u << level.width) - 1;
    for (int r = 0; r < level.height; r++) {
        uint32_t row = choice >> r & 1 ? level.rowsA[r] : ~level.rowsA[r] & full;
        set |= row << (r * level.width);
    }
    return set;
}

// ---- every drawable path of a board -------------------------------------------------------

// What the drawable paths of one board size do, by the set of interior cells they flip.
struct FlipSetFacts {
    bool drawn = false;      // some path flips exactly this set
    int fewestCells = 1000;  // of the paths that start and end on the set
    uint64_t endedWalks = 0; // those paths, once from each end
    uint64_t essence = 0;    // the first such path's steps between animals and to the frame
    bool manyEssences = false;
};

struct Enumeration {
    int width, height; // interior
    std::vector<FlipSetFacts> sets;
    bool visited[10][10];
    uint64_t essence;
    int frameStepShift; // essence bits: interior steps first, then two bits per animal
};

bool inside(const Enumeration& e, int x, int y) {
    return x >= 1 && x <= e.width && y >= 1 && y <= e.height;
}

int cellIndex(const Enumeration& e, int x, int y) {
    return (y - 1) * e.width + (x - 1);
}

// The essence bit of a step between two interior cells, or the frame-step count of the
// interior cell of a step into the frame, as the value to add.
uint64_t stepEssence(const Enumeration& e, int x0, int y0, int x1, int y1) {
    bool in0 = inside(e, x0, y0);
    bool in1 = inside(e, x1, y1);
    if (in0 && in1) {
        int x = x0 < x1 ? x0 : x1;
        int y = y0 < y1 ? y0 : y1;
        int bit = y0 == y1 ? (y - 1) * (e.width - 1) + (x - 1)
                           : e.height * (e.width - 1) + (y - 1) * e.width + (x - 1);
        return 1ull << bit;
    }
    if (in0 || in1) {
        int index = in0 ? cellIndex(e, x0, y0) : cellIndex(e, x1, y1);
        return 1ull << (e.frameStepShift + 2 * index);
    }
    return 0;
}

void walkOn(Enumeration& e, int x, int y, uint32_t set, bool startedInside, int cells) {
    FlipSetFacts& facts = e.sets[set];
    facts.drawn = true;
    if (startedInside && inside(e, x, y)) {
        facts.fewestCells = cells < facts.fewestCells ? cells : facts.fewestCells;
        facts.endedWalks++;
        if (facts.endedWalks == 1) {
            facts.essence = e.essence;
        } else if (facts.essence != e.essence) {
            facts.manyEssences = true;
        }
    }
    const int dx[4] = {1, -1, 0, 0};
    const int dy[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; d++) {
        int nx = x + dx[d];
        int ny = y + dy[d];
        if (nx < 0 || ny < 0 || nx > e.width + 1 || ny > e.height + 1 || e.visited[nx][ny]) {
            continue;
        }
        uint64_t step = stepEssence(e, x, y, nx, ny);
        uint32_t next = inside(e, nx, ny) ? set | 1u << cellIndex(e, nx, ny) : set;
        e.visited[nx][ny] = true;
        e.essence += step;
        walkOn(e, nx, ny, next, startedInside, cells + 1);
        e.essence -= step;
        e.visited[nx][ny] = false;
    }
}

// Every path the game lets a player draw on a board of this interior size: every
// self-avoiding walk of the grid, frame included, from every cell.
void enumerate(Enumeration& e, int width, int height) {
    e.width = width;
    e.height = height;
    e.sets.assign(1u << (width * height), FlipSetFacts());
    e.frameStepShift = height * (width - 1) + (height - 1) * width;
    std::memset(e.visited, 0, sizeof e.visited);
    e.essence = 0;
    for (int x = 0; x <= width + 1; x++) {
        for (int y = 0; y <= height + 1; y++) {
            bool in = inside(e, x, y);
            e.visited[x][y] = true;
            walkOn(e, x, y, in ? 1u << cellIndex(e, x, y) : 0, in, 1);
            e.visited[x][y] = false;
        }
    }
}

// Whether a path is one the game lets a player draw: inside the grid, a step at a time, no
// cell twice.
bool drawable(const SolverLevel& level, const SolverPath& path) {
    bool seen[10][10] = {};
    for (int i = 0; i < path.length; i++) {
        PathPoint p = path.points[i];
        if (p.x < 0 || p.y < 0 || p.x > level.width + 1 || p.y > level.height + 1 ||
            seen[p.x][p.y]) {
            return false;
        }
        if (i > 0 &&
            std::abs(p.x - path.points[i - 1].x) + std::abs(p.y - path.points[i - 1].y) != 1) {
            return false;
        }
        seen[p.x][p.y] = true;
    }
    return true;
}

uint32_t pathSet(const SolverLevel& level, const SolverPath& path) {
    uint32_t set = 0;
    for (int i = 0; i < path.length; i++) {
        PathPoint p = path.points[i];
        if (p.x >= 1 && p.x <= level.width && p.y >= 1 && p.y <= level.height) {
            set |= 1u << ((p.y - 1) * level.width + (p.x - 1));
        }
    }
    return set;
}

// ---- the game's own rules -----------------------------------------------------------------

void codeOf(const SolverLevel& level, char code[32]) {
    solverLevelToBoard(level);
    encodeLevelCode();
    for (int i = 0; i < CodeDigits; i++) {
        code[i] = (char)('0' + game.codeDigits[i]);
    }
    code[CodeDigits] = '\0';
}

// Starts the level, draws the path a cell at a time with the mouse, commits it and runs the
// play logic until the verdict: the result (0 if none came), and whether the game drew the
// path exactly as given.
int playPath(const SolverLevel& level, const SolverPath& path, bool* drawnAsGiven) {
    freshGame();
    char code[32];
    codeOf(level, code);
    return playDrawnPath(code, path.points, path.length, drawnAsGiven);
}

SolverLevel randomLevel(std::mt19937& random, int width, int height) {
    SolverLevel level = {};
    level.width = width;
    level.height = height;
    for (int r = 0; r < height; r++) {
        level.rowsA[r] = (uint8_t)(random() & ((1u << width) - 1));
    }
    return level;
}

} // namespace

// Every drawable path of every board whose grid has at most 30 cells (interiors up to 4 x 3,
// 3 x 4, 5 x 2, 8 x 1 and so on), against the solver on every level of those sizes: which
// row choices win, the fewest cells and the number of winning paths that start and end on
// animals, essential uniqueness, and the answer and path of solveLevel.
TEST(Solver, AgreesWithEveryDrawablePathOnSmallBoards) {
    static Enumeration e;
    static ChoiceOutcome outcomes[1 << MaxSolverSide];
    int levelsChecked = 0;
    for (int height = 1; height <= 8; height++) {
        for (int width = 1; width <= 8; width++) {
            if ((width + 2) * (height + 2) > 30) {
                continue;
            }
            enumerate(e, width, height);
            for (uint32_t bits = 0; bits < 1u << (width * height); bits++) {
                SolverLevel level = {};
                level.width = width;
                level.height = height;
                for (int r = 0; r < height; r++) {
                    level.rowsA[r] = (uint8_t)(bits >> (r * width) & ((1u << width) - 1));
                }
                int wins = decideEveryChoice(&solver, level, outcomes);
                int bruteWins = 0;
                for (RowChoice c = 0; c < 1u << height; c++) {
                    uint32_t set = flipSet(level, c);
                    const FlipSetFacts& facts = e.sets[set];
                    bool win = set != 0 && facts.drawn;
                    bruteWins += win;
                    ASSERT_EQ(outcomes[c].wins, win) << width << "x" << height << " " << bits;
                    if (!win) {
                        continue;
                    }
                    int single = __builtin_popcount(set) == 1;
                    const DpEntry* done = walkBoard(&solver.walks[0], &solver.scratch, level, c);
                    ASSERT_TRUE(done != nullptr);
                    EXPECT_EQ(done->cells, facts.fewestCells);
                    EXPECT_EQ(done->paths, (facts.endedWalks + single) / 2);
                    // Essential uniqueness on a share of the levels: it walks the board twice.
                    if (bits % 7 == 0) {
                        SolverPath path;
                        ASSERT_TRUE(shortestPathFor(&solver, level, c, &path));
                        EXPECT_EQ(path.length, facts.fewestCells);
                        EXPECT_EQ(pathSet(level, path), set);
                        EXPECT_EQ(essentiallyUnique(&solver, level, c, path), !facts.manyEssences)
                            << width << "x" << height << " " << bits << " choice " << c;
                    }
                }
                EXPECT_EQ(wins, bruteWins);
                // Over every winning choice at once: the paths summed, and the lowest numbered
                // choice with the fewest cells.
                uint64_t brutePaths = 0;
                int fewest = 0;
                int shortest = -1;
                for (RowChoice c = 0; c < 1u << height; c++) {
                    const FlipSetFacts& facts = e.sets[flipSet(level, c)];
                    if (outcomes[c].wins) {
                        brutePaths += (facts.endedWalks + (outcomes[c].flipCells == 1)) / 2;
                        if (shortest < 0 || facts.fewestCells < fewest) {
                            fewest = facts.fewestCells;
                            shortest = (int)c;
                        }
                    }
                }
                bool winning[1 << MaxSolverSide];
                for (RowChoice c = 0; c < 1u << height; c++) {
                    winning[c] = outcomes[c].wins;
                }
                WinningPaths whole = {};
                WinningPaths quick = {};
                ASSERT_EQ(walkWinningChoices(&solver, level, winning, &whole), bruteWins > 0);
                ASSERT_EQ(shortestChoice(&solver, level, outcomes, &quick), bruteWins > 0);
                if (bruteWins > 0) {
                    EXPECT_EQ(whole.paths, brutePaths) << width << "x" << height << " " << bits;
                    EXPECT_EQ(whole.fewestCells, fewest) << width << "x" << height << " " << bits;
                    EXPECT_EQ((int)whole.shortest, shortest)
                        << width << "x" << height << " " << bits;
                    EXPECT_EQ(quick.fewestCells, fewest) << width << "x" << height << " " << bits;
                    EXPECT_EQ((int)quick.shortest, shortest)
                        << width << "x" << height << " " << bits;
                }
                SolverPath path;
                ASSERT_EQ(solveLevel(&solver, level, &path), bruteWins > 0);
                if (bruteWins > 0) {
                    ASSERT_TRUE(drawable(level, path));
                    uint32_t set = pathSet(level, path);
                    bool winning = false;
                    for (RowChoice c = 0; c < 1u << height; c++) {
                        winning = winning || (set != 0 && flipSet(level, c) == set);
                    }
                    EXPECT_TRUE(winning) << width << "x" << height << " " << bits;
                }
                levelsChecked++;
            }
        }
    }
    EXPECT_GT(levelsChecked, 10000);
}

// Levels of every size from 1 x 1 to 8 x 8: every path the solver gives is drawn in the game
// exactly as given and wins there, and every level it calls unsolvable is one whose row
// choices it found losing one by one.
TEST(Solver, WinningPathsWinThroughTheGameRules) {
    std::mt19937 random(2024);
    static ChoiceOutcome outcomes[1 << MaxSolverSide];
    int played = 0;
    for (int height = 1; height <= MaxSolverSide; height++) {
        for (int width = 1; width <= MaxSolverSide; width++) {
            for (int k = 0; k < 3; k++) {
                SolverLevel level = randomLevel(random, width, height);
                SolverPath path;
                bool solvable = solveLevel(&solver, level, &path);
                ASSERT_EQ(decideEveryChoice(&solver, level, outcomes) > 0, solvable);
                if (!solvable) {
                    continue;
                }
                static LevelFigures figures;
                rateLevel(&solver, level, &figures);
                for (const SolverPath* tried : {&path, &figures.path}) {
                    bool drawnAsGiven = false;
                    EXPECT_EQ(playPath(level, *tried, &drawnAsGiven), 1) << width << "x" << height;
                    EXPECT_TRUE(drawnAsGiven) << width << "x" << height;
                    played++;
                }
            }
        }
    }
    EXPECT_GT(played, 200);
}

// Whether some row choice wins, each plausible choice walked on its own: the answer every
// try of solveLevel must agree with, found without any of them.
bool wonChoiceByChoice(const SolverLevel& level) {
    for (RowChoice c = 0; c < 1u << level.height; c++) {
        SolverPath path;
        if (plausible(level, c) && shortestPathFor(&solver, level, c, &path)) {
            return true;
        }
    }
    return false;
}

// solveLevel's answer on a level, checked against every choice walked on its own, and the path
// it gives played through the game.
bool decidedAlike(const SolverLevel& level, const std::string& name) {
    SolverPath path;
    bool solvable = solveLevel(&solver, level, &path);
    EXPECT_EQ(solvable, wonChoiceByChoice(level)) << name;
    if (solvable) {
        bool drawnAsGiven = false;
        EXPECT_EQ(playPath(level, path, &drawnAsGiven), 1) << name;
        EXPECT_TRUE(drawnAsGiven) << name;
    }
    return solvable;
}

// Large levels with known answers, among them the slowest of the benchmark: ones that the
// first choices settle, ones that only the degree check proves lost, ones that need the whole
// walks, the depth-first walks, or the whole walks to their end after every depth-first walk
// has failed. Each is decided as given and upside down, alike and as known.
TEST(Solver, HardLevelsAreDecidedAlike) {
    const struct {
        const char* rows;
        bool wins;
    } cases[] = {
        {"AB/BA", true},
        {"BABAABAB/AABABABB", false},
        {"AAAAAAAA/BBBBBBBB/AAAAAAAA/AAABAAAA/BBBBBBBB/AAAAAAAA/BBBBBBBB/AAAAAAAA",
         true}, // a single cell to flip, which the degree check cannot count
        {"BBBBBBBB/AAAAAAAA/AAAAAAAB/ABABAAAB/ABAABABA/BABBBABB/BBBBBBBB/AAAAAAAA", false},
        {"AAAAAAAA/BBABBABA/AAABBBAA/BAAABBBA/AABABAAB/BABBBBBB/BBAABBAB/AABAAABA", true},
        {"AAABAAAA/BBBBBABB/AABAAABA/BABABBAB/ABBAAABB", true},
        {"BBBAABAA/ABBAABBB/AAAAAAAA/ABABBABA/ABBBBAAA/AAABBAAB/AABAAABA/ABAABBAB", false},
        {"AAAAAAAA/BBBBBBBB/AAAAAAAA/BBAAABBB/BBABABBB/ABAAAAAB/BBAABABB/AAABAAAA", false},
        {"BAABBAAB/AAAABBBA/BBBBABBB/ABBBBBBB/AAAABABA/AAAABAAB/AAAABBBA/BAABBBAA", true},
        {"BAABABBA/ABBBBBBB/AABAABBB/AAAAAAAA/BBBBBBBB/BBBBBBBB/ABABAAAA/BBABAABA", true},
        {"BBBBBBBB/BBBBBBBB/AAAAAAAA/BABAAABA/BBBBBBBB/AABBAABA/AABBAABB/BBAABABA", true},
        {"BBAABBAB/ABABBBAB/BBBBBBBB/AAAAAAAA/BBABBBBA/AAAAAAAA/BBBBBAAA/BABAAAAB", true},
        {"BBBABBBB/AAABAAAA/ABBABBBB/ABABAABB/ABAABBAA/BAAAAAAA/AAAAAAAA/BBBBBBBB", true},
    };
    for (const auto& test : cases) {
        SolverLevel level = levelFromRows(test.rows);
        for (int turn = 0; turn < 2; turn++) {
            std::string name = std::string(test.rows) + (turn ? " upside down" : "");
            EXPECT_EQ(decidedAlike(level, name), test.wins) << name;
            level = upsideDown(level);
        }
    }
}

// Random large levels, about as many won as lost: solveLevel's answer matches every choice
// walked on its own, and its path wins in the game.
TEST(Solver, RandomLargeLevelsAreDecidedAlike) {
    std::mt19937 random(5150);
    int won = 0;
    const int levels = 300;
    for (int k = 0; k < levels; k++) {
        SolverLevel level = randomLevel(random, 7 + k % 2, 8);
        won += decidedAlike(level, "level " + std::to_string(k));
    }
    EXPECT_GT(won, levels / 5);
    EXPECT_LT(won, levels * 4 / 5);
}

// The degree check never turns away a row choice that wins, on random levels of every size,
// and turns away choices a glance lets through: a plus whose right arm is shut in (three arms
// must end the path), and every choice of a level that cannot be won.
TEST(DegreeCheck, PassesWhatWinsAndTurnsAwayWhatCannot) {
    static ChoiceOutcome outcomes[1 << MaxSolverSide];
    static bool everyChoice[1 << MaxSolverSide];
    static bool passes[1 << MaxSolverSide];
    for (bool& c : everyChoice) {
        c = true;
    }
    std::mt19937 random(77);
    int winning = 0;
    for (int height = 1; height <= MaxSolverSide; height++) {
        for (int width = 1; width <= MaxSolverSide; width++) {
            for (int k = 0; k < 4; k++) {
                SolverLevel level = randomLevel(random, width, height);
                decideEveryChoice(&solver, level, outcomes);
                checkDegrees(level, everyChoice, passes);
                for (RowChoice c = 0; c < 1u << height; c++) {
                    ASSERT_TRUE(passes[c] || !outcomes[c].wins) << width << "x" << height;
                    winning += outcomes[c].wins;
                }
            }
        }
    }
    EXPECT_GT(winning, 1000);

    const struct {
        const char* rows;
        RowChoice choice;
        bool passes;
    } cases[] = {
        {"BABB/AAAB/BABB", 7, false}, // the shut-in plus
        {"BABB/AAAB/BABB", 0, true},
        {"AB/BA", 1, true},
        {"A", 1, true}, // a path of one cell, which takes no step
        {"BBBBBBBB/AAAAAAAA/AAAAAAAB/ABABAAAB/ABAABABA/BABBBABB/BBBBBBBB/AAAAAAAA", 0x1c, false},
    };
    for (const auto& test : cases) {
        SolverLevel level = levelFromRows(test.rows);
        decideEveryChoice(&solver, level, outcomes);
        EXPECT_TRUE(outcomes[test.choice].plausible) << test.rows;
        checkDegrees(level, everyChoice, passes);
        EXPECT_EQ(passes[test.choice], test.passes) << test.rows << " choice " << test.choice;
    }
    SolverLevel lost =
        levelFromRows("BBBBBBBB/AAAAAAAA/AAAAAAAB/ABABAAAB/ABAABABA/BABBBABB/BBBBBBBB/AAAAAAAA");
    EXPECT_EQ(checkDegrees(lost, everyChoice, passes), 0);
}

// The rule the solver is built on, against the game: random paths on random levels end
// Complete exactly when they flip something and leave every row one kind.
TEST(Solver, WhatWinsIsWhatTheGameCallsComplete) {
    std::mt19937 random(7);
    int wins = 0;
    int losses = 0;
    for (int trial = 0; trial < 600; trial++) {
        int width = 1 + (int)(random() % 4);
        int height = 1 + (int)(random() % 4);
        SolverLevel level = randomLevel(random, width, height);
        // A random self-avoiding walk, often a short one, sometimes over the frame only.
        SolverPath path = {};
        bool seen[10][10] = {};
        int x = (int)(random() % (width + 2));
        int y = (int)(random() % (height + 2));
        int length = 1 + (int)(random() % 12);
        while (path.length < length) {
            path.points[path.length++] = {x, y};
            seen[x][y] = true;
            const int dx[4] = {1, -1, 0, 0};
            const int dy[4] = {0, 0, 1, -1};
            int options[4];
            int count = 0;
            for (int d = 0; d < 4; d++) {
                int nx = x + dx[d];
                int ny = y + dy[d];
                if (nx >= 0 && ny >= 0 && nx <= width + 1 && ny <= height + 1 && !seen[nx][ny]) {
                    options[count++] = d;
                }
            }
            if (count == 0) {
                break;
            }
            int d = options[random() % count];
            x += dx[d];
            y += dy[d];
        }
        uint32_t set = pathSet(level, path);
        bool predicted = false;
        for (RowChoice c = 0; c < 1u << height; c++) {
            predicted = predicted || (set != 0 && flipSet(level, c) == set);
        }
        bool drawnAsGiven = false;
        int result = playPath(level, path, &drawnAsGiven);
        ASSERT_TRUE(drawnAsGiven);
        EXPECT_EQ(result, predicted ? 1 : -1) << width << "x" << height << " trial " << trial;
        (predicted ? wins : losses)++;
    }
    EXPECT_GT(wins, 50);
    EXPECT_GT(losses, 50);
}

// A context holds nothing that outlasts a call: every level gets the same figures and path from
// a fresh context as from one that has just worked on other levels, larger and smaller.
TEST(Solver, AnswersDoNotDependOnWhatTheContextDidBefore) {
    std::mt19937 random(99);
    std::vector<SolverLevel> levels = {
        levelFromRows("BAABABBA/ABBBBBBB/AABAABBB/AAAAAAAA/BBBBBBBB/BBBBBBBB/ABABAAAA/BBABAABA"),
        levelFromRows("BBBBBBBB/AAAAAAAA/AAAAAAAB/ABABAAAB/ABAABABA/BABBBABB/BBBBBBBB/AAAAAAAA"),
        levelFromRows("AB/BA"),
        levelFromRows("ABAB"),
    };
    for (int k = 0; k < 12; k++) {
        levels.push_back(randomLevel(random, 1 + (int)(random() % 8), 1 + (int)(random() % 8)));
    }
    std::vector<LevelFigures> reused(levels.size());
    for (size_t i = 0; i < levels.size(); i++) {
        rateLevel(&solver, levels[i], &reused[i]);
    }
    for (size_t i = levels.size(); i-- > 0;) {
        std::unique_ptr<SolverContext> fresh(new SolverContext);
        LevelFigures figures;
        rateLevel(fresh.get(), levels[i], &figures);
        SolverPath freshPath;
        SolverPath reusedPath;
        bool freshWins = solveLevel(fresh.get(), levels[i], &freshPath);
        ASSERT_EQ(solveLevel(&solver, levels[i], &reusedPath), freshWins) << "level " << i;
        EXPECT_EQ(figures.difficulty, reused[i].difficulty) << "level " << i;
        EXPECT_EQ(figures.wins, reused[i].wins) << "level " << i;
        EXPECT_EQ(figures.winningPaths, reused[i].winningPaths) << "level " << i;
        EXPECT_EQ(figures.unique, reused[i].unique) << "level " << i;
        EXPECT_EQ(figures.path.length, reused[i].path.length) << "level " << i;
        for (int p = 0; p < figures.path.length && p < reused[i].path.length; p++) {
            EXPECT_EQ(figures.path.points[p].x, reused[i].path.points[p].x) << "level " << i;
            EXPECT_EQ(figures.path.points[p].y, reused[i].path.points[p].y) << "level " << i;
        }
        EXPECT_EQ(freshPath.length * freshWins, reusedPath.length * freshWins) << "level " << i;
    }
}

// The figures worked out the quick way are those of every row choice walked on its own, to
// the digit and with the same path: on random levels of every size, on levels of rows of one
// kind around a few rows that decide (where the choices win most and the walks are largest),
// and on the levels that ship. rateDifficulty gives them all but the winning paths.
TEST(Rating, AgreesWithEveryChoiceWalkedOnItsOwn) {
    std::vector<SolverLevel> levels;
    std::mt19937 random(4242);
    for (int height = 1; height <= MaxSolverSide; height++) {
        for (int width = 1; width <= MaxSolverSide; width++) {
            for (int k = 0; k < 6; k++) {
                levels.push_back(randomLevel(random, width, height));
            }
        }
    }
    for (int k = 0; k < 40; k++) {
        SolverLevel level = randomLevel(random, 5 + k % 4, 5 + k / 4 % 4);
        for (int r = 0; r < level.height; r++) {
            if (random() % 3 != 0) {
                level.rowsA[r] = random() % 2 ? (uint8_t)((1u << level.width) - 1) : 0;
            }
        }
        levels.push_back(level);
    }
    levels.push_back(levelFromRows("AAAA/AAAA/AAAA/AAAA"));
    levels.push_back(levelFromRows("AAAAAA/AAAAAA/AABBAA/AAAAAA/AAAAAA"));
    freshGame();
    for (int i = 0; i < LevelsPerPage; i++) {
        decodeLevelCode(game.builtInCodes[i]);
        levels.push_back(solverLevelFromBoard());
    }
    static LevelFigures slow, fast;
    for (const SolverLevel& level : levels) {
        SolverLevel canonical = canonicalLevel(level);
        referenceFigures(&solver, canonical, &slow);
        rateLevel(&solver, canonical, &fast);
        EXPECT_TRUE(sameFigures(fast, slow)) << levelRows(level);
        rateLevel(&solver, level, &fast);
        EXPECT_EQ(fast.difficulty, slow.difficulty) << levelRows(level);
        EXPECT_EQ(fast.winningPaths, slow.winningPaths) << levelRows(level);
        rateDifficulty(&solver, canonical, &fast);
        slow.winningPaths = 0;
        EXPECT_TRUE(sameFigures(fast, slow)) << levelRows(level);
    }
}

// Levels worked out by hand.
TEST(Solver, HandMadeLevels) {
    struct Case {
        const char* rows;
        int wins;    // winning flip sets; 0: the level cannot be won
        int cells;   // fewest cells of a winning path
        bool unique; // one flip set, one path up to the frame
        const char* why;
    } cases[] = {
        {"A", 1, 1, true, "a single animal: flip it"},
        {"AB", 2, 1, false, "either animal alone"},
        {"AA", 1, 2, false, "one kind already: flip the whole row, directly or round"},
        {"ABA", 2, 1, false, "the middle one; the two ends also win, joined over the frame"},
        {"AB/BA", 4, 2, false, "every choice: two cells in a column, or across corners"},
        {"AAA/BBB", 3, 3, false, "either row, or both; flipping nothing does not count"},
        {"ABAB", 2, 5, false, "either pair, joined over three frame cells"},
        // Every choice passes the glance checks, yet each of them sends the path round the
        // frame to a cluster on either side of its two dead ends: it would have to come back
        // over frame cells it already holds.
        {"BABAABAB/AABABABB", 0, 0, false, "every choice needs a frame cell twice"},
        // One choice leaves no cell cut off and only two dead ends, and still needs the frame
        // twice; every other choice has a cut-off cell or more than two dead ends.
        {"BABBAB/ABABAB/AABBAB", 0, 0, false, "the only plausible choice needs a cell twice"},
    };
    for (const Case& c : cases) {
        SolverLevel level = levelFromRows(c.rows);
        static LevelFigures figures;
        rateLevel(&solver, level, &figures);
        EXPECT_EQ(figures.wins, c.wins) << c.rows << ": " << c.why;
        SolverPath path;
        EXPECT_EQ(solveLevel(&solver, level, &path), c.wins > 0) << c.rows;
        if (c.wins == 0) {
            continue;
        }
        EXPECT_EQ(figures.cells, c.cells) << c.rows << ": " << c.why;
        EXPECT_EQ(figures.unique, c.unique) << c.rows << ": " << c.why;
        bool drawnAsGiven = false;
        EXPECT_EQ(playPath(level, figures.path, &drawnAsGiven), 1) << c.rows;
    }
}

// A level and its mirror images and kind swaps are one puzzle, with the same figures, each
// with its own winning path; a different level is not the same puzzle.
TEST(Solver, MirrorsAndSwapsAreTheSamePuzzle) {
    struct Case {
        const char* level;
        const char* same[4];  // left-right, top-bottom, kinds swapped, all three
        const char* other[3]; // one cell, one row, one column different
    } cases[] = {
        {"AAB/ABB/BBB",
         {"BAA/BBA/BBB", "BBB/ABB/AAB", "BBA/BAA/AAA", "AAA/AAB/ABB"},
         {"AAB/ABB/BBA", "ABA/ABB/BBB", "AAB/ABB"}},
        {"BABBAB/ABABAB/AABBAB",
         {"BABBAB/BABABA/BABBAA", "AABBAB/ABABAB/BABBAB", "ABAABA/BABABA/BBAABA",
          "ABAABB/ABABAB/ABAABA"},
         {"BABBAB/ABABAB/AABBAA", "BABBAB/ABABAB/ABBBAB", "BABBA/ABABA/AABBA"}},
    };
    for (const Case& c : cases) {
        SolverLevel level = levelFromRows(c.level);
        static LevelFigures figures;
        rateLevel(&solver, level, &figures);
        for (const char* rows : c.same) {
            SolverLevel twin = levelFromRows(rows);
            EXPECT_TRUE(sameLevel(level, twin)) << rows;
            static LevelFigures twinFigures;
            rateLevel(&solver, twin, &twinFigures);
            EXPECT_EQ(twinFigures.difficulty, figures.difficulty) << rows;
            EXPECT_EQ(twinFigures.wins, figures.wins) << rows;
            EXPECT_EQ(twinFigures.turns, figures.turns) << rows;
            if (twinFigures.wins > 0) {
                bool drawnAsGiven = false;
                EXPECT_EQ(playPath(twin, twinFigures.path, &drawnAsGiven), 1) << rows;
                EXPECT_EQ(flipSet(twin, twinFigures.bestChoice), pathSet(twin, twinFigures.path));
            }
        }
        for (const char* rows : c.other) {
            EXPECT_FALSE(sameLevel(level, levelFromRows(rows))) << rows;
        }
    }
}
