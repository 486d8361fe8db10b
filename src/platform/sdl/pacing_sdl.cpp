// Frame pacing: the period is measured from the end of the previous wait on the millisecond
// tick counter. The wait (app/tick_phase) sleeps on the clock the counter is derived from, so
// frames keep their exact length in ticks without spinning a core (a busy wait would burn a
// whole one), and once it knows where in each millisecond the counter steps it wakes once a
// frame.
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "app/tick_phase.h"
#include "platform/sdl/platform_sdl.h"

#include <SDL.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

// The library counts its milliseconds on the raw monotonic clock where there is one.
#ifdef CLOCK_MONOTONIC_RAW
const clockid_t CounterClock = CLOCK_MONOTONIC_RAW;
#else
const clockid_t CounterClock = CLOCK_MONOTONIC;
#endif

static int64_t clockNow(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return (int64_t)now.tv_sec * NanosecondsPerSecond + now.tv_nsec;
}

static TickReading readTicks() {
    TickReading reading;
    reading.before = clockNow(CounterClock);
    reading.count = SDL_GetTicks();
    reading.after = clockNow(CounterClock);
    return reading;
}

// What this wait's sleeps saw of the window's connection: the last one slept to its end with
// nothing come, or something came (and the sleeps after no longer watch).
static bool sleptQuiet;
static bool somethingCame;

// The raw clock cannot be slept on; the monotonic one runs at its pace within a few parts in a
// million, nothing over one frame. With a window, the sleep watches its X connection: a frame
// wait that ends on a sleep nothing came in spares the event pump a look of its own.
static void sleepUntilCounterTime(int64_t time) {
    sleptQuiet = false; // until a watch that ends quiet says otherwise
    int64_t left = time - clockNow(CounterClock);
    if (left <= 0) {
        return;
    }
    int64_t end = clockNow(CLOCK_MONOTONIC) + left;
    int connection = somethingCame ? -1 : windowConnection();
    if (connection >= 0) {
        pollfd watched = {connection, POLLIN, 0};
        int64_t wait = std::max<int64_t>(end - clockNow(CLOCK_MONOTONIC), 0);
        timespec timeout = {(time_t)(wait / NanosecondsPerSecond),
                            (long)(wait % NanosecondsPerSecond)};
        int ready = ppoll(&watched, 1, &timeout, nullptr);
        sleptQuiet = ready == 0;
        if (ready == 0) {
            return;
        }
        somethingCame = ready > 0;
    }
    timespec deadline = {(time_t)(end / NanosecondsPerSecond), (long)(end % NanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

uint32_t waitUntilPeriodPassed(uint32_t lastTicks, uint32_t period) {
    const TickClock counter = {readTicks, sleepUntilCounterTime};
    sleptQuiet = false;
    somethingCame = false;
    uint32_t ticks = waitForTicks(sdl.tickPhase, counter, lastTicks, period);
    noteWaitEndedQuiet(sleptQuiet && !somethingCame);
    return ticks;
}

void waitFrame() {
    game.lastFrameTicks = waitUntilPeriodPassed(game.lastFrameTicks, framePeriod());
}
