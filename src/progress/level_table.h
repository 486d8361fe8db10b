// The level table: 200 records, the current one, stored solutions and unlocking.
#pragma once

#include "app/game_state.h"

const int RowLength = 10; // the panel shows a page as ten rows of ten

// The record at currentPage, currentLevel.
LevelRecord& currentRecord();
// Puts the built-in code table and the default custom code in place from the embedded data.
void loadBuiltInCodes();
// A completed level: store the committed path, open the next row when due. The caller saves.
void storeSolution();
// Opens the next built-in row when the built-in row holding index is all solved.
void unlockNextRow(int index);
// The editor's save of the code box into custom slot s. The caller saves.
void saveCodeIntoSlot(int slot);
