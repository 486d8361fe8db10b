#include "progress/progress_file.h"

#include "progress/level_table.h"

#include <cstring>

void saveProgress() {}

void setDefaultProgress() {
    for (auto& page : game.levels) {
        for (LevelRecord& record : page) {
            record.state = Vacant;
            record.solutionLength = 0;
        }
    }
    for (int i = 0; i < LevelsPerPage; i++) {
        game.levels[0][i].state = i < 10 ? Open : Locked;
    }
    game.levels[1][0].state = Open;
    std::memcpy(game.levels[1][0].code, game.defaultCustomCode, sizeof game.defaultCustomCode);
}

void loadProgress() {
    loadBuiltInCodes();
    setDefaultProgress();
    for (int i = 0; i < LevelsPerPage; i++) {
        std::memcpy(game.levels[0][i].code, game.builtInCodes[i], sizeof game.builtInCodes[i]);
    }
}
