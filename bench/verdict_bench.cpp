// The editor's verdict on a design against the frame: how long the frame in which a cell is
// turned over takes on the game's thread (it only hands the board over), and how long the
// verdict then takes to reach the text line (the worker deciding and rating it). The boards
// are those of the editor's verdict tests, with the slowest to rate: one kind all over.
//
//   ./velmora_verdict_bench
#include "app/frame.h"
#include "app/game_state.h"
#include "editor/design_verdict.h"
#include "editor/verdict_worker.h"
#include "puzzle/grid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

namespace {

const char* const boards[] = {
    "ABAB/BABA/ABAB/BABA",                                                     // solvable
    "ABAAB/ABABA/AABBA/ABABA/AABBB",                                           // no winning path
    "AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA", // one kind
    "BAABBAAB/AAAABBBA/BBBBABBB/ABBBBBBB/AAAABABA/AAAABAAB/AAAABBBA/BAABBBAA", // heavy to decide
    "BBBBBBAB/AAAAAAAB/BBBABABA/BABBBBBB/AAAAABBB/BABAABBB/ABBBBBAB/BBABBBAB", // heavy, lost
};

SolverLevel fromRows(const char* rows) {
    SolverLevel level = {};
    int y = 0, x = 0;
    for (const char* p = rows; *p; p++) {
        if (*p == '/') {
            y++;
            x = 0;
            continue;
        }
        level.rowsA[y] |= (uint8_t)((*p == 'A') << x);
        x++;
        level.width = x;
    }
    level.height = y + 1;
    return level;
}

// The press on cell (1, 1) as the event pump delivers it, once per frame asked.
int pressPending;
int nextEvent(InputEvent* event) {
    if (!pressPending) {
        return 0;
    }
    pressPending--;
    *event = {};
    if (pressPending == 1) {
        event->type = InputEventType::MouseMotionEvent;
        event->x = game.gridOriginX + 23 + 11;
        event->y = game.gridOriginY + 23 + 11;
    } else {
        event->type = InputEventType::MouseButtonDownEvent;
        event->button = 1;
    }
    return 1;
}

double threadSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double)now.tv_sec + now.tv_nsec / 1e9;
}

void editorOn(const SolverLevel& level) {
    resetGameState();
    std::strcpy(game.progressPath, "/nonexistent/velmora.cfg");
    game.screenMode = ScreenMode::Editor;
    game.gridWidth = level.width + 2;
    game.gridHeight = level.height + 2;
    startLevel(EditorBlank, nullptr);
    solverLevelToBoard(level);
    game.platform.nextEvent = nextEvent;
    game.panelSlide = 16;
}

// The frame of the change on the game's thread, then the wait for its verdict.
void changeFrame(benchmark::State& state) {
    SolverLevel level = fromRows(boards[state.range(0)]);
    editorOn(level);
    double worstFrame = 0, totalFrame = 0, worstVerdict = 0, totalVerdict = 0;
    for (auto _ : state) {
        pressPending = 2;
        double start = threadSeconds();
        auto wallStart = std::chrono::steady_clock::now();
        stepFrame();
        double frame = threadSeconds() - start;
        awaitVerdict();
        double verdict =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(frame);
        worstFrame = std::max(worstFrame, frame);
        totalFrame += frame;
        worstVerdict = std::max(worstVerdict, verdict);
        totalVerdict += verdict;
    }
    double n = (double)state.iterations();
    state.counters["frame_us"] = 1e6 * totalFrame / n;
    state.counters["frame_worst_us"] = 1e6 * worstFrame;
    state.counters["verdict_ms"] = 1e3 * totalVerdict / n;
    state.counters["verdict_worst_ms"] = 1e3 * worstVerdict;
    state.counters["stage"] = game.verdictStage;
}

// Deciding alone, as the worker does before it rates.
void decideOnly(benchmark::State& state) {
    static SolverContext solver;
    SolverLevel level = fromRows(boards[state.range(0)]);
    SolverAnswer verdict;
    for (auto _ : state) {
        decideDesign(&solver, level, &verdict);
        benchmark::DoNotOptimize(verdict);
    }
    state.counters["solvable"] = verdict.solvable;
}

} // namespace

BENCHMARK(changeFrame)
    ->DenseRange(0, 4)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(decideOnly)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
