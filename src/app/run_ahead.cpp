/*
 * Saves and restores game as raw bytes in one static buffer, so each keepRecord overwrites the one
 * before and restoreRecord needs a keepRecord first.
 */
#include "app/run_ahead.h"

#include "app/frame.h"
#include "app/game_state.h"
#include "input/input.h"
#include "render/draw_list.h"

#include <cstddef>
#include <cstring>

// The bytes before and after the level table lie here back to back, so kept + levels is where the
// second stretch starts in both copies.
static char kept[offsetof(GameState, drawLists) - sizeof(GameState::levels)];

void keepRecord() {
    const char* record = reinterpret_cast<const char*>(&game);
    size_t levels = offsetof(GameState, levels), after = levels + sizeof game.levels;
    std::memcpy(kept, record, levels);
    std::memcpy(kept + levels, record + after, offsetof(GameState, drawLists) - after);
}

void restoreRecord() {
    char* record = reinterpret_cast<char*>(&game);
    size_t levels = offsetof(GameState, levels), after = levels + sizeof game.levels;
    std::memcpy(record, kept, levels);
    std::memcpy(record + after, kept + levels, offsetof(GameState, drawLists) - after);
    forgetDrawnFrame();
}

void stepWithoutInput() {
    int (*nextEvent)(InputEvent*) = game.platform.nextEvent;
    game.platform.nextEvent = nullptr;
    stepFrame();
    game.platform.nextEvent = nextEvent;
}
