// Frame pacing: the period is measured from the end of the previous wait on the millisecond
// tick counter. The wait (app/tick_phase) sleeps on the clock the counter is derived from, so
// frames keep their exact length in ticks without spinning a core (a busy wait would burn a
// whole one), and once it knows where in each millisecond the counter steps it wakes once a
// frame.
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "app/run_ahead.h"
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
static bool wakeOnInput; // a sleep ends as soon as something comes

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
        if (somethingCame && wakeOnInput) {
            return;
        }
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

static bool cameWhileSleeping() {
    return somethingCame;
}

// Like waitUntilPeriodPassed, but anything come from the X server ends the wait at once.
static uint32_t waitUntilPeriodPassedOrInput(uint32_t lastTicks, uint32_t period) {
    const TickClock counter = {readTicks, sleepUntilCounterTime};
    sleptQuiet = false;
    somethingCame = false;
    wakeOnInput = true;
    uint32_t ticks =
        waitForTicksUnless(sdl.tickPhase, counter, lastTicks, period, cameWhileSleeping);
    wakeOnInput = false;
    noteWaitEndedQuiet(sleptQuiet && !somethingCame);
    return ticks;
}

// Running frames ahead (app/run_ahead.h): the X connection is watched while the loop sleeps,
// and an event that comes takes the game back to the last frame shown. The frames of the
// backdrop's drift, 31 a second, are then the only wake-ups.
const int MostFramesAhead = 30; // the library's own queue is pumped at least this often
static bool frameHeld;          // the next frame ran ahead and waits for its tick
static uint32_t deliveredBefore = ~0u;
static uint32_t framesUnpumped; // frames run ahead since the library's queue was looked at

// Whether frames may run ahead of their ticks: input can wake the loop (the X connection is
// watched), the last frame had no input and nothing is on its way that a frame run early
// would miss (joystick 0's state, an answer the editor's verdict waits for) or a frame could
// not take back (the end of a committed path writes the progress file).
static bool mayRunAhead() {
    bool quiet = eventsDelivered() == deliveredBefore;
    deliveredBefore = eventsDelivered();
    bool verdictComing = game.verdictSerial != 0 && game.verdictStage < 2;
    return quiet && windowConnection() >= 0 && !windowEventsQueued() && !sdl.joystick &&
           !game.quitRequested && !game.committed && !verdictComing;
}

// A frame that shows, sounds, saves or ends something waits for its tick.
static bool frameDoesSomething() {
    return game.soundRequestCount > 0 || game.settingsChanged || game.quitRequested ||
           frameToPresent();
}

void stepNextFrame() {
    if (frameHeld) {
        frameHeld = false;
    } else {
        stepFrame();
    }
}

void waitFrame() {
    uint32_t period = (uint32_t)framePeriod(), last = game.lastFrameTicks;
    if (!mayRunAhead()) {
        game.lastFrameTicks = waitUntilPeriodPassed(last, period);
        return;
    }
    keepRecord();
    uint32_t ahead = 0;
    do {
        stepWithoutInput();
        ahead++;
    } while (ahead < MostFramesAhead && !frameDoesSomething());
    uint32_t ticks = waitUntilPeriodPassedOrInput(last, ahead * period);
    // Now and then the library's own queue is looked at too (a signal asking the program to
    // end comes there), as the event pump does after so many quiet frames.
    bool input = somethingCame || windowEventsQueued();
    framesUnpumped += ahead;
    if (!input && framesUnpumped >= MostFramesAhead) {
        framesUnpumped = 0;
        SDL_PumpEvents();
        SDL_Event waiting;
        input = SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
    }
    if (!input) {
        game.lastFrameTicks = ticks;
        frameHeld = true;
        return;
    }
    // Back to the frame shown, then the frames whose ticks passed before the input came; the
    // next frame takes the input.
    uint32_t passed = std::min((ticks - last) / period, ahead - 1);
    restoreRecord();
    pumpAtNextPoll();
    for (uint32_t i = 0; i < passed; i++) {
        stepWithoutInput();
        frameToPresent(); // counted as passed over, as they were
    }
    game.lastFrameTicks = waitUntilPeriodPassed(last + passed * period, period);
}
