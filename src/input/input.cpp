// Turns the frame's events into input facts, and the small steps that read them.
#include "input/input.h"

#include "input/refuse.h"
#include "input/screen_rects.h"

const uint8_t KeyHeld = 0x80; // the key table's mark of a held key; only bit 7 is read
const int LeftButton = 1, RightButton = 3;
const int LeftHeldBit = 1;       // of a motion event's button state
const int StickDeadZone = 10000; // axis values up to this far from 0 count as centred
const int BackspaceRepeatFrames = 10;

void pollEvents() {
    game.clickActive = false;
    game.leftPressed = false;
    game.commitRequested = false;
    if (!game.platform.nextEvent) {
        return;
    }
    InputEvent event;
    while (game.platform.nextEvent(&event)) {
        applyInputEvent(event);
    }
}

void applyInputEvent(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::KeyDownEvent:
        // Symbols outside the key table cannot come from the library; ignore one if it does.
        if (static_cast<int>(event.sym) < 0 || static_cast<int>(event.sym) >= KeyCount) {
            return;
        }
        game.keyState[static_cast<int>(event.sym)] = KeyHeld;
        if (event.sym == GameKey::KeyEscape) {
            game.quitRequested = true;
        }
        if (event.sym == GameKey::KeyF1) {
            game.slowMotion = true;
        }
        if (event.sym == GameKey::KeyF2) {
            game.slowMotion = false;
        }
        game.lastKey = event.sym;
        if (game.keyPressCount < MaxKeyPresses) {
            game.keyPresses[game.keyPressCount++] = event.sym;
        }
        break;
    case InputEventType::KeyUpEvent:
        game.lastKey = GameKey::KeyNone;
        if (static_cast<int>(event.sym) >= 0 && static_cast<int>(event.sym) < KeyCount) {
            game.keyState[static_cast<int>(event.sym)] = 0;
        }
        break;
    case InputEventType::MouseMotionEvent:
        // Moving the mouse hides the keyboard's focus and gives the mouse its place back.
        if (event.x != game.pointerX || event.y != game.pointerY) {
            game.focusShown = false;
        }
        game.pointerX = event.x;
        game.pointerY = event.y;
        game.pointerBorrowed = false;
        game.mouseX = event.x;
        game.mouseY = event.y;
        game.leftButtonHeld = event.buttons & LeftHeldBit;
        if ((event.buttons & LeftHeldBit) && game.screenMode != ScreenMode::Editor) {
            game.clickActive = true;
        }
        break;
    case InputEventType::MouseButtonDownEvent:
        if (event.button == LeftButton) {
            // A press acts where the mouse is, not where the focus stood.
            if (game.pointerBorrowed) {
                game.mouseX = game.pointerX;
                game.mouseY = game.pointerY;
                game.pointerBorrowed = false;
            }
            game.focusShown = false;
            game.clickActive = true;
            game.leftPressed = true;
            game.leftButtonHeld = true;
        } else if (event.button == RightButton) {
            game.commitRequested = true;
        }
        break;
    case InputEventType::QuitEvent:
        game.quitRequested = true;
        break;
    default:
        break;
    }
}

bool hitRect(int x, int y, int w, int h) {
    return x < game.mouseX && game.mouseX < x + w && y < game.mouseY && game.mouseY < y + h;
}

bool hitRect(const Rect& rect) {
    return hitRect(rect.x, rect.y, rect.w, rect.h);
}

bool clickedOn(const Rect& rect) {
    return game.clickActive && hitRect(rect);
}

bool inputDown(int code) {
    if (code >= 0 && code < KeyCount) {
        return (game.keyState[code] & KeyHeld) != 0;
    }
    if (!game.joystickPresent) {
        return false;
    }
    if (code >= JoystickButtonBase && code < JoystickLeft) {
        return game.platform.joystickButton &&
               game.platform.joystickButton(code - JoystickButtonBase) != 0;
    }
    if (code < JoystickLeft || code > JoystickDown || !game.platform.joystickAxis) {
        return false;
    }
    int axis = (code == JoystickLeft || code == JoystickRight) ? 0 : 1;
    int value = game.platform.joystickAxis(axis);
    return (code == JoystickLeft || code == JoystickUp) ? value < -StickDeadZone
                                                        : value > StickDeadZone;
}

bool inputDown(GameKey key) {
    return inputDown(static_cast<int>(key));
}

void updateTextEntry() {
    // Digits follow the latest key press only: a held digit enters once, a release ends it.
    if (game.lastKey >= GameKey::KeyDigit0 && game.lastKey <= GameKey::KeyDigit9) {
        if (!game.digitLatch && game.codeLength < CodeDigits) {
            game.digitLatch = true;
            game.codeDigits[game.codeLength] =
                (uint8_t)(static_cast<int>(game.lastKey) - static_cast<int>(GameKey::KeyDigit0));
            game.codeLength++;
        } else if (!game.digitLatch) {
            // A digit into the full box: refused, on screen where the box is shown.
            game.digitLatch = true;
            if (game.screenMode == ScreenMode::Editor && !game.panelOpen) {
                refuseAt(CodeBoxArea);
            }
        }
    } else {
        game.digitLatch = false;
    }

    // Backspace deletes at once and again every 10 frames while it stays the latest key.
    if (game.lastKey == GameKey::KeyBackspace) {
        if (game.backspaceRepeat == 0) {
            if (game.codeLength > 0) {
                game.codeLength--;
            }
            game.backspaceRepeat = BackspaceRepeatFrames;
        }
        if (game.backspaceRepeat > 0) {
            game.backspaceRepeat--;
        }
    } else {
        game.backspaceRepeat = 0;
    }

    // One paste per Ctrl+V press; both keys must be up before the next one.
    game.pasteRequested = false;
    bool ctrl = inputDown(GameKey::KeyLeftCtrl);
    bool v = inputDown(GameKey::KeyV);
    if (ctrl && v && !game.pasteLatch) {
        game.pasteRequested = true;
        game.pasteLatch = true;
    }
    if (!ctrl && !v) {
        game.pasteLatch = false;
    }
}
