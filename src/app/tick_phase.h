// The frame wait on the millisecond tick counter, with no library in it: the counter and the
// sleep are handed in. The counter steps at a fixed place within each millisecond of the
// high-resolution clock it is read from; the wait learns that place by watching the counter
// step between two close readings, and from then on sleeps straight to the step it waits for,
// one wake-up a frame instead of a watch over the last millisecond in naps. Every look still
// reads the counter, so a step the learnt place does not foretell costs a wake-up, never a
// frame of the wrong length.
#pragma once

#include <cstdint>

// Times are nanoseconds on the clock the counter is derived from.
struct TickReading {
    int64_t before, after; // the clock just before and just after the counter was read
    uint32_t count;
};

struct TickPhase {
    bool seen;     // a step has been caught between two close readings
    int64_t low;   // steps fall after `low` and no later than `low + width`, modulo 1 ms
    int64_t width; // the narrower, the surer; sleeping straight to a step needs it narrow
};

struct TickClock {
    TickReading (*read)();
    void (*sleepUntil)(int64_t time);
};

const int64_t NanosecondsPerTick = 1000000;
const int64_t NanosecondsPerSecond = 1000000000;

// Sleeps until the counter is at least `period` past `lastTicks` (in unsigned arithmetic, so a
// wrapped counter still works), then reads it once more and returns that reading.
uint32_t waitForTicks(TickPhase& phase, const TickClock& clock, uint32_t lastTicks,
                      uint32_t period);
// The same, but ending after any sleep once `stopped` says so, before the period has passed.
uint32_t waitForTicksUnless(TickPhase& phase, const TickClock& clock, uint32_t lastTicks,
                            uint32_t period, bool (*stopped)());
