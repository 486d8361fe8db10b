// Helpers for stepping the game without a window: a fresh state, scripted events, frames.
#pragma once

#include "app/game_state.h"

#include <string>
#include <vector>

// A fresh record with the built-in codes and the default table, the menu on screen, and the
// scripted event source installed. Progress is written under a temporary directory.
void freshGame();
// Queues an event for the next poll.
void queueEvent(const InputEvent& event);
void queueMotion(int x, int y, int buttons = 0);
void queueButton(int button);
void queueKeyDown(GameKey sym);
void queueKeyUp(GameKey sym);
// Moves the mouse to (x, y) and presses the left button there.
void queueClick(int x, int y);
// Moves the mouse to the middle of a control's rectangle and presses the left button there.
void queueClickOn(const Rect& rect);
// Runs one whole frame (logic and drawing) and returns the sounds it asked for. A design's
// verdict asked for in the frame is waited for, so that every test sees it by the frame after
// (the game itself never waits for it).
std::vector<SoundId> frame();
// Runs n frames.
void frames(int n);
// A left click at (x, y), or in the middle of a control, and the frame that takes it.
void click(int x, int y);
void click(const Rect& rect);
// A temporary directory of the test's own, made on first use.
const char* testDirectory();
// The whole of a file as bytes ("" when it cannot be read), and a file made of these bytes.
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);
