// Looks for slow levels: from a random 8 x 8 level (or the one given), keeps changing a few
// cells, a row or the order of two rows, and keeps the change whenever the solver takes at
// least nearly as long on the result, for the seconds given. Prints the slowest level seen
// as a row list for solver_bench.cpp. Run several at once, each on a core of its own:
//
//   taskset -c 3 ./velmora_solver_climb SEED SECONDS [ROWS]
//
// where ROWS is 64 letters A and B, top row first.
#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

SolverContext solver;

// The best of a few runs, in microseconds.
double solveTime(const SolverLevel& level, int runs, bool* solvable) {
    double best = 1e30;
    for (int k = 0; k < runs; k++) {
        auto start = std::chrono::steady_clock::now();
        *solvable = solveLevel(&solver, level, nullptr);
        auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(end - start).count());
    }
    return best;
}

SolverLevel changed(const SolverLevel& level, std::mt19937& random) {
    SolverLevel next = level;
    switch (random() % 6) {
    case 0:
    case 1:
    case 2:
        for (int n = 1 + (int)(random() % 3); n > 0; n--) {
            next.rowsA[random() % 8] ^= (uint8_t)(1u << (random() % 8));
        }
        break;
    case 3:
        next.rowsA[random() % 8] = random() & 1 ? 0xFF : 0;
        break;
    case 4:
        next.rowsA[random() % 8] = (uint8_t)random();
        break;
    default:
        std::swap(next.rowsA[random() % 8], next.rowsA[random() % 8]);
        break;
    }
    return next;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argc > 3 && std::strlen(argv[3]) != 64)) {
        std::fprintf(stderr, "usage: velmora_solver_climb SEED SECONDS [64 letters A/B]\n");
        return 2;
    }
    std::mt19937 random((unsigned)std::strtoul(argv[1], nullptr, 10));
    const double seconds = std::atof(argv[2]);
    SolverLevel level = {};
    level.width = 8;
    level.height = 8;
    for (int r = 0; r < 8; r++) {
        level.rowsA[r] = argc > 3 ? 0 : (uint8_t)random();
        for (int x = 0; argc > 3 && x < 8; x++) {
            level.rowsA[r] |= (uint8_t)((argv[3][r * 8 + x] == 'A') << x);
        }
    }
    bool solvable = false;
    double taken = solveTime(level, 3, &solvable);
    SolverLevel slowest = level;
    double slowestTime = taken;
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
           seconds) {
        SolverLevel next = changed(level, random);
        double t = solveTime(next, 2, &solvable);
        if (t > 0.97 * taken && (t = solveTime(next, 3, &solvable)) > 0.97 * taken) {
            level = next;
            taken = t;
            if (t > slowestTime) {
                slowest = next;
                slowestTime = t;
            }
        }
    }
    slowestTime = solveTime(slowest, 7, &solvable);
    std::printf("%.0f us %s {", slowestTime, solvable ? "solvable" : "unsolvable");
    for (int r = 0; r < 8; r++) {
        std::printf("\"");
        for (int x = 0; x < 8; x++) {
            std::printf("%c", (slowest.rowsA[r] >> x) & 1 ? 'A' : 'B');
        }
        std::printf("\"%s", r < 7 ? ", " : "}\n");
    }
    return 0;
}
