// Frame pacing: the period is measured from the end of the previous wait on the millisecond
// tick counter. The wait sleeps on a high-resolution clock until just before the tick
// boundary it waits for and then watches the counter in short naps, so frames keep their
// exact length in ticks without spinning a core (a busy wait would burn a whole one).
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"

#include <SDL.h>

#include <cerrno>
#include <ctime>

static void sleepUntil(const timespec& deadline) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

static timespec addMicroseconds(timespec t, long microseconds) {
    t.tv_nsec += microseconds * 1000;
    while (t.tv_nsec >= 1000000000L) {
        t.tv_nsec -= 1000000000L;
        t.tv_sec++;
    }
    return t;
}

uint32_t waitUntilPeriodPassed(uint32_t lastTicks, uint32_t period) {
    for (;;) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        uint32_t elapsed = SDL_GetTicks() - lastTicks; // unsigned: a wrapped counter still works
        if (elapsed >= period) {
            break;
        }
        uint32_t remaining = period - elapsed;
        // The counter read above lies somewhere inside its millisecond, so sleeping for one
        // millisecond less than remains always wakes before the boundary. The last stretch is
        // watched in naps of a quarter millisecond: few wake-ups, and even a late one ends the
        // wait well before the following tick.
        long sleepFor = remaining > 1 ? (long)(remaining - 1) * 1000 : 250;
        sleepUntil(addMicroseconds(now, sleepFor));
    }
    return SDL_GetTicks();
}

void waitFrame() {
    game.lastFrameTicks = waitUntilPeriodPassed(game.lastFrameTicks, framePeriod());
}
