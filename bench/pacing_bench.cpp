// The real frame loop idling on the menu: how much of a core it takes and how exact its
// frame periods are, in ticks of the millisecond counter and in real time.
//
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./velmora_pacing_bench
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "app/screen_change.h"
#include "progress/progress_file.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

// Times the three calls that make up a frame, stepFrame, presentScreen and waitFrame, in that
// order. Process-wide CPU time, user plus system, gives the total load, while the calling thread's
// clock splits its own share among the three calls, so work on other threads shows only in the
// total. Both benchmarks go through runFrames, which sets up the game and SDL, collects the
// periods, reports them and shuts SDL down.
static double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double)usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
           (double)usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

static double wallSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + now.tv_nsec / 1e9;
}

// Time spent asleep does not advance this clock, so a wait that sleeps costs little here and one
// that spins costs its full length.
static double threadCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double)now.tv_sec + now.tv_nsec / 1e9;
}

static void runFrames(benchmark::State& state, bool slow) {
    const int frameTotal = (int)state.range(0);
    // The final 0 keeps a driver already chosen in the environment; both must be set before
    // SDL_Init reads them.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    resetGameState();
    std::snprintf(game.progressPath, sizeof game.progressPath, "/nonexistent/velmora.cfg");
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO);
    loadProgress();
    loadSheets();
    openInputDevices();
    enterStartScreen();
    game.slowMotion = slow;
    std::map<uint32_t, int> tickPeriods;
    std::vector<double> realPeriods;
    for (auto _ : state) {
        waitFrame(); // line up on a frame boundary before measuring
        double cpuStart = cpuSeconds();
        double wallStart = wallSeconds();
        double previousEnd = wallStart;
        double stepCpu = 0, presentCpu = 0, waitCpu = 0;
        for (int i = 0; i < frameTotal; i++) {
            // waitFrame moves this on, so the difference taken after it is the frame's period;
            // being unsigned, it survives a wrap of the counter.
            uint32_t before = game.lastFrameTicks;
            double t0 = threadCpuSeconds();
            stepFrame();
            double t1 = threadCpuSeconds();
            presentScreen();
            double t2 = threadCpuSeconds();
            waitFrame();
            double t3 = threadCpuSeconds();
            stepCpu += t1 - t0;
            presentCpu += t2 - t1;
            waitCpu += t3 - t2;
            double end = wallSeconds();
            tickPeriods[game.lastFrameTicks - before]++;
            // Measured from end to end, so the clock reads and bookkeeping between frames are
            // included and no time is lost.
            realPeriods.push_back((end - previousEnd) * 1000.0);
            previousEnd = end;
        }
        double wall = wallSeconds() - wallStart;
        state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - cpuStart) / wall;
        state.counters["fps"] = frameTotal / wall;
        // Where the time goes, as a share of one core: logic and drawing, presenting, waiting.
        state.counters["step_percent"] = 100.0 * stepCpu / wall;
        state.counters["present_percent"] = 100.0 * presentCpu / wall;
        state.counters["wait_percent"] = 100.0 * waitCpu / wall;
    }
    std::sort(realPeriods.begin(), realPeriods.end());
    int expected = slow ? 50 : 16;
    // Indexing adds a zero entry if no frame hit the expected period, and the list below then
    // shows it as x 0.
    state.counters["frames_exact"] = tickPeriods[expected];
    state.counters["frames_other"] = frameTotal - tickPeriods[expected];
    state.counters["real_ms_min"] = realPeriods.front();
    state.counters["real_ms_median"] = realPeriods[realPeriods.size() / 2];
    state.counters["real_ms_max"] = realPeriods.back();
    std::fprintf(stderr, "periods in ticks (%s):", slow ? "slow motion" : "normal");
    for (auto [ticks, count] : tickPeriods) {
        std::fprintf(stderr, " %u ms x %d", ticks, count);
    }
    std::fprintf(stderr, "\n");
    SDL_Quit();
}

static void BM_MenuIdle(benchmark::State& state) {
    runFrames(state, false);
}
static void BM_MenuIdleSlowMotion(benchmark::State& state) {
    runFrames(state, true);
}

// 625 frames of 16 ms make about 10 seconds. The single iteration matters: the periods pile up
// across iterations, but frames_other subtracts from one iteration's frames.
BENCHMARK(BM_MenuIdle)->Arg(625)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// 120 frames of 50 ms make about 6 seconds.
BENCHMARK(BM_MenuIdleSlowMotion)
    ->Arg(120)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
