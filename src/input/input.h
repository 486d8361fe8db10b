// Input facts for the frame: the event pump, the hit test, held inputs and the code-box typing.
#pragma once

#include "app/game_state.h"
#include "input/keys.h"

// Input codes beyond the keys: joystick buttons from 1000, the stick's four directions from 2000.
const int JoystickButtonBase = 1000;
const int JoystickLeft = 2000;
const int JoystickRight = 2001;
const int JoystickUp = 2002;
const int JoystickDown = 2003;

// Drains the event source into the input fields; first step of every screen's logic.
void pollEvents();
// What one event does to the input fields (the right button asks for the commit).
void applyInputEvent(const InputEvent& event);
// True when the mouse lies strictly inside the rectangle on all four sides.
bool hitRect(int x, int y, int w, int h);
bool hitRect(const Rect& rect);
// hitRect in a frame with a click.
bool clickedOn(const Rect& rect);
// Whether the input with this code is held; codes outside the scheme never are.
bool inputDown(int code);
bool inputDown(GameKey key);
// Digits, backspace with its repeat, and the Ctrl+V request, once per Play and Editor frame.
void updateTextEntry();
