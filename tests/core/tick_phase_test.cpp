// The frame wait against simulated tick counters: the library's own (seconds and the
// milliseconds within them kept apart, so it steps an extra time as a second turns over and
// skips a step once a second), a plain one, and ones whose clock runs apart from ours.
#include "app/tick_phase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

enum class CounterKind { LibraryCounter, PlainCounter, FastCounter, SlowCounter };

struct Simulation {
    CounterKind kind;
    int64_t now;   // the clock, nanoseconds
    int64_t start; // when the counter started
    uint32_t offset;
    uint64_t random;
    int wakes;
};

Simulation sim;

uint32_t nextRandom(uint32_t below) {
    sim.random = sim.random * 6364136223846793005ULL + 1442695040888963407ULL;
    return (uint32_t)(sim.random >> 33) % below;
}

uint32_t countAt(int64_t t) {
    int64_t since = t - sim.start;
    int64_t ticks = 0;
    switch (sim.kind) {
    case CounterKind::LibraryCounter:
        ticks = (t / NanosecondsPerSecond - sim.start / NanosecondsPerSecond) * 1000 +
                (t % NanosecondsPerSecond - sim.start % NanosecondsPerSecond) / NanosecondsPerTick;
        break;
    case CounterKind::PlainCounter:
        ticks = since / NanosecondsPerTick;
        break;
    case CounterKind::FastCounter: // 500 parts in a million
        ticks = (since + since / 2000) / NanosecondsPerTick;
        break;
    case CounterKind::SlowCounter:
        ticks = (since - since / 2000) / NanosecondsPerTick;
        break;
    }
    return (uint32_t)ticks + sim.offset;
}

TickReading readSimulated() {
    TickReading reading;
    reading.before = sim.now;
    sim.now += 40;
    reading.count = countAt(sim.now);
    sim.now += 40;
    reading.after = sim.now;
    return reading;
}

// A sleep ends up to 90 microseconds late; a time already past returns at once.
void sleepSimulated(int64_t time) {
    if (time > sim.now) {
        sim.now = time + 5000 + nextRandom(85000);
        sim.wakes++;
    }
}

struct WaitRun {
    uint32_t periods[3]; // periods of length period - 1, period, period + 1 and beyond
    int64_t latestEnd;   // longest time from the counter's step to the end of a wait
    double wakesPerWait; // after the first 200 waits
};

WaitRun runWaits(CounterKind kind, uint32_t offset, uint32_t period, int waits) {
    sim = {kind, 5 * NanosecondsPerSecond + 123456789, 0, offset, 99, 0};
    sim.start = sim.now - 73150000; // started 73.15 ms ago: mid-millisecond, mid-second
    TickPhase phase = {};
    const TickClock clock = {readSimulated, sleepSimulated};
    WaitRun run = {};
    uint32_t last = countAt(sim.now);
    int wakesBefore = 0;
    for (int i = 0; i < waits; i++) {
        if (i == 200) {
            wakesBefore = sim.wakes;
        }
        sim.now += 300000 + nextRandom(5000000); // the frame's own work
        uint32_t end = waitForTicks(phase, clock, last, period);
        uint32_t length = end - last;
        run.periods[length < period ? 0 : length == period ? 1 : 2]++;
        // How long ago the counter reached the tick that ended the wait.
        int64_t reached = 0;
        while (countAt(sim.now - reached - 1000) == end) {
            reached += 1000;
        }
        run.latestEnd = std::max(run.latestEnd, reached);
        last = end;
    }
    run.wakesPerWait = (double)(sim.wakes - wakesBefore) / (waits - 200);
    return run;
}

TEST(TickPhase, EveryPeriodExactWithFewWakeUps) {
    struct Case {
        CounterKind kind;
        uint32_t offset, period;
        double mostWakes;  // watching the last millisecond in naps takes about 3
        int64_t latestEnd; // a wait ends this soon after its step
    } cases[] = {
        {CounterKind::LibraryCounter, 0, 16, 1.3, 400000},
        {CounterKind::LibraryCounter, 0, 50, 1.4, 400000},
        {CounterKind::LibraryCounter, 0xfffff000u, 16, 1.3, 400000}, // the counter wraps past 2^32
        {CounterKind::PlainCounter, 0, 16, 1.3, 400000},
        // Clocks apart: learnt afresh as the place drifts, so more looks, never a wrong period.
        {CounterKind::FastCounter, 0, 16, 2.5, NanosecondsPerTick},
        {CounterKind::SlowCounter, 0, 16, 2.5, NanosecondsPerTick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "counter " << static_cast<int>(c.kind) << " period " << c.period);
        WaitRun run = runWaits(c.kind, c.offset, c.period, 20000);
        EXPECT_EQ(run.periods[0], 0u);
        EXPECT_EQ(run.periods[2], 0u);
        // A wait never sleeps on for long once its tick has come.
        EXPECT_LT(run.latestEnd, c.latestEnd);
        EXPECT_LE(run.wakesPerWait, c.mostWakes);
    }
}

// A single wait on the plain counter, read at tick `now`: the tick it ends on and the
// wake-ups it took.
struct OneWait {
    uint32_t end;
    int wakes;
};

OneWait waitOnce(uint32_t now, uint32_t lastTicks, uint32_t period) {
    sim = {CounterKind::PlainCounter, 7 * NanosecondsPerSecond + 456789, 0, 0, 7, 0};
    sim.start = sim.now - 150000; // the counter read 0 a moment ago
    sim.offset = now;
    TickPhase phase = {};
    const TickClock clock = {readSimulated, sleepSimulated};
    OneWait wait;
    wait.end = waitForTicks(phase, clock, lastTicks, period);
    wait.wakes = sim.wakes;
    return wait;
}

TEST(TickPhase, AWaitIsCountedFromTheTickItIsGiven) {
    struct Case {
        const char* what;
        uint32_t now, lastTicks, period;
        uint32_t end; // the tick the wait ends on
        bool sleeps;
    } cases[] = {
        {"a frame that took no time", 5000, 5000, 16, 5016, true},
        {"a frame that took part of the period", 5000, 4990, 16, 5006, true},
        {"the long period", 5000, 4990, 50, 5040, true},
        {"a frame that took the whole period", 5000, 4984, 16, 5000, false},
        {"a frame that took longer", 5000, 4900, 16, 5000, false},
        // lastFrameTicks starts at 0: the first frame does not wait.
        {"the first frame", 5000, 0, 16, 5000, false},
        {"a last tick just before the counter wraps", 5, 0xfffffff8u, 16, 8, true},
        {"a last tick past the reading, as if the counter wrapped", 20, 0xfffffff0u, 16, 20, false},
    };
    for (const Case& c : cases) {
        OneWait wait = waitOnce(c.now, c.lastTicks, c.period);
        EXPECT_EQ(wait.end, c.end) << c.what;
        EXPECT_EQ(wait.wakes > 0, c.sleeps) << c.what;
    }
}

} // namespace
