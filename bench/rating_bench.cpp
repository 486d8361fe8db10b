// How long rating a level takes (every figure, as `velmora-levels rate` gives them), how long
// the editor's verdict takes (deciding, then the figures of the difficulty) and, as the floor
// under both, deciding alone: over random 8 x 8 levels, each timed once, the median and the
// worst, and then the boards built to be hard, each its best of three. With --check every
// level is also rated the slow way, row choice by row choice, and its figures must agree.
//
//   ./velmora_rating_bench [--levels N] [--check]
#include "editor/design_verdict.h"
#include "solver/rating.h"
#include "support/rating_reference.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

SolverContext solver;

// Boards built to be hard: one kind all over, the editor bench's heavy boards, and the slowest
// levels the solver bench climbed to.
const char* const hardBoards[] = {
    "AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA",
    "AAAAAAAA/BBBBBBBB/AAAAAAAA/BBBBBBBB/AAAAAAAA/BBBBBBBB/AAAAAAAA/BBBBBBBB",
    "AAAAAAAB/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA",
    "AAAAAAAA/AAAAAAAA/AAAAAAAA/AAABBAAA/AAABBAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA",
    "ABABABAB/BABABABA/ABABABAB/BABABABA/ABABABAB/BABABABA/ABABABAB/BABABABA",
    "BAABBAAB/AAAABBBA/BBBBABBB/ABBBBBBB/AAAABABA/AAAABAAB/AAAABBBA/BAABBBAA",
    "BBBBBBAB/AAAAAAAB/BBBABABA/BABBBBBB/AAAAABBB/BABAABBB/ABBBBBAB/BBABBBAB",
    "BBBBBBBB/AAAAAAAA/AAAAAAAB/ABABAAAB/ABAABABA/BABBBABB/BBBBBBBB/AAAAAAAA",
    "AAAAAAAA/BBBBBBBB/AAAAAAAA/BBAAABBB/BBABABBB/ABAAAAAB/BBAABABB/AAABAAAA",
    "AAAAAAAA/ABAABBBB/AABBBAAB/BAAABBBA/AAAAAAAA/BAAABBBA/AABBBBBB/ABABABBA",
};

SolverLevel fromRows(const char* rows) {
    SolverLevel level = {};
    int x = 0;
    for (const char* p = rows; *p; p++) {
        if (*p == '/') {
            level.height++;
            x = 0;
            continue;
        }
        level.rowsA[level.height] |= (uint8_t)((*p == 'A') << x);
        level.width = ++x;
    }
    level.height++;
    return level;
}

void printRows(const SolverLevel& level) {
    for (int r = 0; r < level.height; r++) {
        for (int x = 0; x < level.width; x++) {
            std::putchar(level.rowsA[r] >> x & 1 ? 'A' : 'B');
        }
        std::putchar(r + 1 < level.height ? '/' : ' ');
    }
}

double milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

LevelFigures figures;

double rateTime(const SolverLevel& level) {
    auto start = std::chrono::steady_clock::now();
    rateLevel(&solver, level, &figures);
    return milliseconds(start);
}

double verdictTime(const SolverLevel& level) {
    auto start = std::chrono::steady_clock::now();
    SolverAnswer verdict;
    decideDesign(&solver, level, &verdict);
    rateDesign(&solver, level, &verdict);
    return milliseconds(start);
}

double decideTime(const SolverLevel& level) {
    auto start = std::chrono::steady_clock::now();
    volatile bool won = solveLevel(&solver, level, nullptr);
    (void)won;
    return milliseconds(start);
}

// Whether rateLevel agrees with the slow way on the level's canonical form, every figure and
// the path, and on the level as given in every figure but the path's orientation; and
// rateDifficulty on the canonical form in every figure but the winning paths.
bool agrees(const SolverLevel& level) {
    static LevelFigures slow, fast;
    SolverLevel canonical = canonicalLevel(level);
    referenceFigures(&solver, canonical, &slow);
    rateLevel(&solver, canonical, &fast);
    if (!sameFigures(slow, fast)) {
        return false;
    }
    rateLevel(&solver, level, &fast);
    fast.path = slow.path;
    fast.bestChoice = slow.bestChoice;
    if (!sameFigures(slow, fast)) {
        return false;
    }
    rateDifficulty(&solver, canonical, &fast);
    slow.winningPaths = 0;
    return sameFigures(slow, fast);
}

struct Spread {
    std::vector<double> times;
    int worst = 0;
    void add(double t) {
        if (times.empty() || t > times[worst]) {
            worst = (int)times.size();
        }
        times.push_back(t);
    }
    double median() const {
        std::vector<double> sorted = times;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        return sorted[sorted.size() / 2];
    }
};

} // namespace

int main(int argc, char** argv) {
    int count = 20000;
    bool check = false;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc) {
            count = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else {
            std::fprintf(stderr, "usage: velmora_rating_bench [--levels N] [--check]\n");
            return 2;
        }
    }
    std::mt19937 random(8008); // the same levels on every run
    std::vector<SolverLevel> levels((size_t)count);
    for (SolverLevel& level : levels) {
        level = {};
        level.width = level.height = 8;
        for (int r = 0; r < 8; r++) {
            level.rowsA[r] = (uint8_t)random();
        }
    }
    int disagreements = 0;
    Spread rate, verdict, decide;
    for (const SolverLevel& level : levels) {
        decide.add(decideTime(level));
        verdict.add(verdictTime(level));
        rate.add(rateTime(level));
        if (check && !agrees(level)) {
            std::printf("differs from the slow way: ");
            printRows(level);
            std::printf("\n");
            disagreements++;
        }
    }
    std::printf("%d random 8 x 8 levels, ms: median and worst (the worst's level)\n", count);
    const struct {
        const char* name;
        const Spread* spread;
    } columns[] = {{"rate", &rate}, {"verdict", &verdict}, {"decide", &decide}};
    for (const auto& column : columns) {
        std::printf("  %-8s %9.3f %9.3f  ", column.name, column.spread->median(),
                    column.spread->times[column.spread->worst]);
        printRows(levels[column.spread->worst]);
        std::printf("\n");
    }
    std::printf("boards built to be hard, ms, best of three: rate verdict decide\n");
    for (const char* rows : hardBoards) {
        SolverLevel level = fromRows(rows);
        double best[3] = {1e30, 1e30, 1e30};
        for (int k = 0; k < 3; k++) {
            best[0] = std::min(best[0], rateTime(level));
            best[1] = std::min(best[1], verdictTime(level));
            best[2] = std::min(best[2], decideTime(level));
        }
        std::printf("  %9.3f %9.3f %9.3f  %s\n", best[0], best[1], best[2], rows);
        if (check && !agrees(level)) {
            std::printf("differs from the slow way: %s\n", rows);
            disagreements++;
        }
    }
    if (check) {
        std::printf("%d levels differ from the slow way\n", disagreements);
    }
    return disagreements > 0;
}
