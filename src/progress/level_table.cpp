#include "progress/level_table.h"

LevelRecord& currentRecord() {
    return game.levels[game.currentPage][game.currentLevel];
}
void storeSolution() {}
void unlockNextRow(int) {}
void saveCodeIntoSlot(int) {}
