// Instructions per frame through the costliest scenes of the game: the level intro, a long path
// being drawn, flips and clears running, the verdict fading in, the level panel sliding open and
// closed, the editor with its tooltip and its panel. Every frame runs its logic and drawing with
// the real sheets and blits (dummy video driver), then is presented; callgrind counts the two
// parts of each frame apart. Run it through bench/frame_cost.sh, which starts callgrind and
// prints the table; alone it only steps the scenes.
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "support/replay.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Counts one frame under the scene's name: logic and drawing as "scene step", presenting as
// "scene present". What ran before it (set-up, earlier frames) is not counted.
static void measuredFrame(const char* scene) {
    std::string step = std::string(scene) + " step";
    std::string present = std::string(scene) + " present";
    CALLGRIND_ZERO_STATS;
    stepFrame();
    CALLGRIND_DUMP_STATS_AT(step.c_str());
    presentScreen();
    CALLGRIND_DUMP_STATS_AT(present.c_str());
}

static void measure(const char* scene, int frames) {
    for (int i = 0; i < frames; i++) {
        measuredFrame(scene);
    }
}

// Runs a replay script uncounted; a script that fails stops the benchmark.
static void run(const char* script) {
    std::string failure = runReplay(script);
    if (!failure.empty()) {
        std::fprintf(stderr, "frame_cost: %s\n", failure.c_str());
        std::exit(1);
    }
    presentScreen();
}

int main() {
    freshGameWithSheets();
    // A full 8 x 8 board: the widest grid, the longest runs of the path.
    run("level 1 ABABABAB/BABABABA/ABABABAB/BABABABA/ABABABAB/BABABABA/ABABABAB/BABABABA\n"
        "move 20 300\nwait 2");
    measure("menu", 16);

    queueClick(150, 156); // Puzzle: the frame of the click starts the intro
    measure("intro", 120);
    measure("play idle", 16);

    run("click cell 1 1\nwait 1\nclick cell 8 1\nwait 1\nclick cell 8 8\nwait 1\n"
        "click cell 1 8\nwait 1\nclick cell 1 2\nwait 1\nclick cell 7 2\nwait 1\nmove 20 300\n"
        "wait 1");
    measure("play path", 16);
    run("rclick\nwait 1");
    measure("play flipping", 31);
    measure("play clearing", 40);
    measure("play verdict", 40);

    queueClick(220, 20); // Levels
    measure("panel opening", 17);
    measure("panel open", 8);
    queueClick(227, 19); // close
    measure("panel closing", 17);

    run("click 270 20\nwait 1\nclick 150 190\nwait 2\nmove 26 8\nwait 1");
    measure("editor tooltip", 16);
    for (int digit = 0; digit < 30; digit++) {
        queueKeyDown(digitKey(digit % 10));
        stepFrame();
        queueKeyUp(digitKey(digit % 10));
        stepFrame();
    }
    run("click 142 20\nwait 1"); // Save: the panel opens on the custom page
    measure("editor panel", 17);

    // Back to the board, left alone until only the backdrop moves: the frame a player idling
    // over a level sees most.
    run("click 227 19\nwait 20\nclick 270 20\nwait 2\nclick 150 156\nwait 600\nexpect mode play\n"
        "move 20 300\nwait 2");
    measure("play resting", 16);
    return 0;
}
