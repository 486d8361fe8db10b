// What a hint costs: the first Play frame of a board, which hands the board to the plan's
// worker, the plan itself (asked for and taken at once, so the worker's time and the wait),
// and a press, which may search on from the player's path. Every built-in level is planned,
// and pressed from every cell as a one-cell path (most cannot lead to a win, so the search runs
// to its budget there); the counters give the worst in microseconds, and the plans' total
// cells and solvable levels, which tell whether the plans changed.
//
//   ./velmora_hint_bench
// For instruction counts, under callgrind:
//   valgrind --tool=callgrind ./velmora_hint_bench --benchmark_filter=Press
#include "app/game_state.h"
#include "hint/hint.h"
#include "progress/progress_file.h"
#include "puzzle/grid.h"
#include "worker/solver_worker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

double microsecondsOf(void (*work)()) {
    auto start = std::chrono::steady_clock::now();
    work();
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void freshTable() {
    resetGameState();
    readProgressText(nullptr, 0);
}

void askOnce() {
    planHint();
}

void planOnce() {
    planHint();
    takeHintPlan();
}

void pressOnce() {
    pressHint();
}

void BM_PlanEveryBuiltInLevel(benchmark::State& state) {
    freshTable();
    double worst = 0, worstAsk = 0;
    int cells = 0, solvable = 0;
    for (auto _ : state) {
        for (int level = 0; level < LevelsPerPage; level++) {
            startLevel(level, game.levels[0][level].code);
            worstAsk = std::max(worstAsk, microsecondsOf(askOnce));
            awaitSolver(SolverWorkerId::PlanWorker);
            startLevel(level, game.levels[0][level].code);
            worst = std::max(worst, microsecondsOf(planOnce));
            cells += game.hintBaseLength;
            solvable += game.hintSolvable;
        }
    }
    state.counters["worst_us"] = worst;
    state.counters["frame_worst_us"] = worstAsk;
    state.counters["cells"] = cells;
    state.counters["solvable"] = solvable;
}
BENCHMARK(BM_PlanEveryBuiltInLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PressFromEveryCellOfEveryBuiltInLevel(benchmark::State& state) {
    freshTable();
    double worst = 0;
    for (auto _ : state) {
        for (int level = 0; level < LevelsPerPage; level++) {
            startLevel(level, game.levels[0][level].code);
            game.introTimer = IntroDone;
            takeHintPlan();
            for (int y = 0; y < game.gridHeight; y++) {
                for (int x = 0; x < game.gridWidth; x++) {
                    game.path[0] = {x, y};
                    game.pathLength = 1;
                    clearHint();
                    worst = std::max(worst, microsecondsOf(pressOnce));
                }
            }
        }
    }
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_PressFromEveryCellOfEveryBuiltInLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
