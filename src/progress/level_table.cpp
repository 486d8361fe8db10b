// The level table: the current record, stored solutions, unlocking and the editor's save.
#include "progress/level_table.h"

LevelRecord& currentRecord() {
    if (game.currentPage == TrialPage) {
        return game.trialRecord;
    }
    return game.levels[game.currentPage][game.currentLevel];
}

void storeSolution() {
    LevelRecord& record = currentRecord();
    record.state = LevelState::Solved;
    int length = game.committedLength;
    length = length < 0 ? 0 : length > MaxPathLength ? MaxPathLength : length;
    record.solutionLength = length;
    for (int i = 0; i < length; i++) {
        record.solution[i] = game.path[i];
    }
    unlockNextRow(game.currentLevel);
    game.panelAutoOpenDelay = 128;
}

// Always the built-in page: a custom solve tests the built-in row with the same indices.
void unlockNextRow(int index) {
    int first = index / RowLength * RowLength;
    if (first < 0 || first + RowLength >= LevelsPerPage) {
        return;
    }
    for (int i = first; i < first + RowLength; i++) {
        if (game.levels[0][i].state != LevelState::Solved) {
            return;
        }
    }
    for (int i = first + RowLength; i < first + 2 * RowLength; i++) {
        if (game.levels[0][i].state == LevelState::Locked) {
            game.levels[0][i].state = LevelState::Open;
        }
    }
}

// The slot's old solution stays: it is kept in the file until the new level is solved.
void saveCodeIntoSlot(int slot) {
    LevelRecord& record = game.levels[1][slot];
    record.state = LevelState::Open;
    for (int i = 0; i < CodeDigits; i++) {
        record.code[i] = (char)('0' + game.codeDigits[i]);
    }
    record.code[CodeDigits] = '\0';
}
