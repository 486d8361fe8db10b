// Fixture levels drawn as text, and replays: scripts of input events played through the real
// event pump and frame steps. The script format is described at the top of replay.cpp.
#pragma once

#include "app/game_state.h"

#include <string>

// The code of a level drawn as rows of A and B, top row first, separated by '/' ("AB/BA").
// False for a drawing that is not a level: ragged rows, other letters, outside 1..8 x 1..8.
bool codeFromRows(const char* rows, char code[32]);
// Puts a level drawn that way into built-in slot index (0..99), where the built-in code table
// would have put its code; the slot's state is left alone.
bool installBuiltInLevel(int index, const char* rows);
// A fresh game with the drawing installed as built-in level 1, started from the menu's Puzzle
// button, its intro run to the end: the first frame after this one takes path input.
void playFixtureLevel(const char* rows);
// The window centre of grid cell (x, y) on the board now set up.
int cellCentreX(int x);
int cellCentreY(int y);
// Starts the level of code with its intro over, draws the points one cell at a time with the
// mouse through the play logic, commits the path and runs the play logic until the verdict.
// Returns the result (0 if none came); drawnAsGiven tells whether the game drew exactly those
// points before the commit.
int playDrawnPath(const char* code, const PathPoint* points, int length, bool* drawnAsGiven);
// Runs the script in the file on the present game state. Empty when every line ran and every
// expectation held; otherwise what went wrong, naming the line.
std::string runReplayFile(const std::string& path);
std::string runReplay(const std::string& script);
