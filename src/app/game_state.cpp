// The process-wide record and its program-start values.
#include "app/game_state.h"

#include <cstring>

GameState game;

void resetGameState() {
    game = GameState{};
    game.screenMode = ScreenMode::Menu;
    game.randomState = 1; // fixed start: the sequence of animal pairs repeats from run to run
    std::strcpy(game.progressPath, "velmora.cfg");
    for (int sheet = 0; sheet < SheetCount; sheet++) { // the sheets are made opaque
        game.sheetAlpha[sheet] = game.platformAlpha[sheet] = 255;
    }
}
