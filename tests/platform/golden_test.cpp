// Golden frames: one scripted session drawn with the real sheets and blits, the screen's hash
// at each stop compared with the stored one. Same events, same frames: any change to drawing,
// art, timing or the animal pairs shows here. After an intended change, regenerate with
//   VELMORA_UPDATE_GOLDEN=1 tests/velmora_platform_tests --gtest_filter='GoldenFrames.*'
// and look at the frames (VELMORA_GOLDEN_SHOTS=DIR saves each stop as a BMP there).
#include "platform/sdl/platform_sdl.h"
#include "support/replay.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

struct Stop {
    const char* name;
    const char* script; // run before the frame is hashed
};

static const Stop session[] = {
    {"menu", "level 1 AB/BA\nwait 1"},
    {"menu_hover_puzzle", "move 150 156\nwait 3"},
    {"intro_fading_in", "click\nwait 6"},
    {"intro_holding", "wait 50"},
    {"play_ready", "wait 70"},
    {"path_two_cells", "click cell 1 1\nwait 1\ndrag cell 1 2\nwait 9"},
    {"flipping", "rclick\nwait 20"},
    {"startled", "wait 20"},
    {"exploding", "wait 14"},
    {"complete_banner", "wait 40"},
    {"panel_open", "wait 110"},
    {"panel_custom_tab", "click 80 18\nwait 2"},
    {"editor", "click 227 19\nwait 17\nclick 270 20\nwait 1\nclick 150 190\nwait 2"},
    {"editor_code_and_tooltip", "click 92 65\nwait 1\nclick cell 1 1\nwait 1\nmove 26 8\nwait 12"},
};

static std::map<std::string, std::string> storedHashes() {
    std::map<std::string, std::string> stored;
    std::ifstream file(VELMORA_GOLDEN_FILE);
    std::string name, hash;
    while (file >> name >> hash) {
        stored[name] = hash;
    }
    return stored;
}

TEST(GoldenFrames, ScriptedSessionDrawsTheStoredFrames) {
    freshGameWithSheets();
    const bool update = std::getenv("VELMORA_UPDATE_GOLDEN") != nullptr;
    const char* shots = std::getenv("VELMORA_GOLDEN_SHOTS");
    std::map<std::string, std::string> stored = storedHashes();
    std::string written;
    for (const Stop& stop : session) {
        ASSERT_EQ(runReplay(stop.script), "") << stop.name;
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016" PRIx64, screenHash());
        written += std::string(stop.name) + " " + hash + "\n";
        if (shots) {
            SDL_SaveBMP(sdl.screen, (std::string(shots) + "/" + stop.name + ".bmp").c_str());
        }
        if (!update) {
            EXPECT_EQ(stored[stop.name], hash) << "frame " << stop.name << " differs";
        }
    }
    if (update) {
        std::ofstream(VELMORA_GOLDEN_FILE) << written;
    }
}
