// Learning where the tick counter steps, and waiting on it with as few wake-ups as will do.
#include "app/tick_phase.h"

#include <algorithm>

// Naps while the last millisecond is watched: few wake-ups, and even a late one ends the wait
// well before the following step.
const int64_t WatchNap = 250000;
// Readings further apart than this teach too little about where the step between them fell.
const int64_t ClosestReadings = 400000;
// The place of the steps, once known this closely, is slept to straight.
const int64_t NarrowPlace = 150000;
// Wake this long after the latest moment the step can come.
const int64_t StepMargin = 20000;
// Steps may have drifted this far past the place learnt before a look falls short and shows it.
const int64_t DriftGuard = 150000;

static int64_t withinTick(int64_t time) {
    int64_t rest = time % NanosecondsPerTick;
    return rest < 0 ? rest + NanosecondsPerTick : rest;
}

static bool sleepsStraight(const TickPhase& phase) {
    return phase.seen && phase.width <= NarrowPlace;
}

static void noteTickReadings(TickPhase& phase, TickReading earlier, TickReading later) {
    int64_t from = earlier.before, to = later.after;
    // The counter also steps where a second of the clock turns over, at its own place (it keeps
    // the seconds and the milliseconds within them apart); such a step teaches nothing.
    if (later.count != earlier.count + 1 || to - from > ClosestReadings ||
        to / NanosecondsPerSecond != from / NanosecondsPerSecond) {
        return;
    }
    int64_t low = withinTick(from), width = to - from;
    if (phase.seen) {
        // Places that agree lie within half a millisecond of each other.
        if (low - phase.low > NanosecondsPerTick / 2) {
            low -= NanosecondsPerTick;
        } else if (phase.low - low > NanosecondsPerTick / 2) {
            low += NanosecondsPerTick;
        }
        int64_t start = std::max(low, phase.low);
        int64_t end = std::min(low + width, phase.low + phase.width);
        if (end > start) {
            phase.low = withinTick(start);
            phase.width = end - start;
            return;
        }
        // A step outside the known place: the place is learnt again from this one.
        low = withinTick(from);
    }
    phase.seen = true;
    phase.low = low;
    phase.width = width;
}

// Read inside the place of the steps, or just after it (should they have drifted), the step of
// the reading's millisecond may still come.
static bool readNearPlace(const TickPhase& phase, TickReading reading) {
    return withinTick(reading.before - phase.low) <= phase.width + DriftGuard;
}

// The start of the place at or before the reading.
static int64_t placeBefore(const TickPhase& phase, TickReading reading) {
    return reading.before - withinTick(reading.before - phase.low);
}

// Read near a place, one look just after it settles whether its step has come.
static int64_t settlingLook(const TickPhase& phase, TickReading reading) {
    return placeBefore(phase, reading) + phase.width + DriftGuard + StepMargin;
}

// Read away from a place, the next step comes by the end of the following place.
static int64_t straightLook(const TickPhase& phase, TickReading reading, uint32_t remaining) {
    int64_t step =
        placeBefore(phase, reading) + phase.width + (int64_t)remaining * NanosecondsPerTick;
    // A second turning over before that step is one more step, so the one waited for comes a
    // step sooner, or at the turn itself.
    int64_t turn = (reading.before / NanosecondsPerSecond + 1) * NanosecondsPerSecond;
    if (turn < step) {
        int64_t sooner = remaining > 1 ? step - NanosecondsPerTick : reading.after;
        step = std::max(sooner, turn);
    }
    return step + StepMargin;
}

// The reading lies somewhere inside its millisecond, so sleeping one millisecond less than
// remains always wakes before the step; the last millisecond is watched in naps.
static int64_t watchLook(TickReading reading, uint32_t remaining) {
    if (remaining > 1) {
        return reading.before + (int64_t)(remaining - 1) * NanosecondsPerTick;
    }
    return reading.after + WatchNap;
}

uint32_t waitForTicks(TickPhase& phase, const TickClock& clock, uint32_t lastTicks,
                      uint32_t period) {
    return waitForTicksUnless(phase, clock, lastTicks, period, nullptr);
}

uint32_t waitForTicksUnless(TickPhase& phase, const TickClock& clock, uint32_t lastTicks,
                            uint32_t period, bool (*stopped)()) {
    bool straight = sleepsStraight(phase);
    const int MostStraightLooks = 3; // past these, the rest is watched
    int straightLooks = 0;
    TickReading reading = clock.read();
    for (;;) {
        uint32_t elapsed = reading.count - lastTicks; // unsigned: a wrapped counter still works
        if (elapsed >= period) {
            // A step came sooner than the place foretold: learnt anew.
            if (straightLooks > 0 && elapsed > period) {
                phase.seen = false;
            }
            break;
        }
        uint32_t remaining = period - elapsed;
        int64_t look;
        if (!straight || straightLooks >= MostStraightLooks) {
            look = watchLook(reading, remaining);
        } else if (readNearPlace(phase, reading)) {
            look = settlingLook(phase, reading);
        } else {
            look = straightLook(phase, reading, remaining);
        }
        straightLooks += straight;
        clock.sleepUntil(look);
        TickReading later = clock.read();
        noteTickReadings(phase, reading, later);
        reading = later;
        if (stopped && stopped()) {
            break;
        }
    }
    return clock.read().count;
}
