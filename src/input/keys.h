// Every key the game takes, in one list that each edition's event pump maps its library's key
// codes from: a key added here reaches the game on the desktop and in the browser alike.
#pragma once

// The game's key symbols (the desktop media library's values, which index the key table).
enum KeySym {
    KeyUnknown = 0, // any key not in the list below
    KeyBackspace = 8,
    KeyTab = 9,
    KeyReturn = 13,
    KeyEscape = 27,
    KeySpace = 32,
    KeyDigit0 = 48,
    KeyDigit9 = 57,
    KeyC = 99,
    KeyF = 102,
    KeyH = 104,
    KeyL = 108,
    KeyM = 109,
    KeyN = 110,
    KeyP = 112,
    KeyQ = 113,
    KeyR = 114,
    KeyS = 115,
    KeyV = 118,
    KeyZ = 122,
    KeyPadEnter = 271,
    KeyUp = 273,
    KeyDown = 274,
    KeyRight = 275,
    KeyLeft = 276,
    KeyF1 = 282,
    KeyF2 = 283,
    KeyRightShift = 303,
    KeyLeftShift = 304,
    KeyLeftCtrl = 306
};

// The list: KEY(name, symbol) for each key, where SDLK_<name> is the media library's name of it.
#define VELMORA_KEYS(KEY)                                                                          \
    KEY(BACKSPACE, KeyBackspace)                                                                   \
    KEY(TAB, KeyTab)                                                                               \
    KEY(RETURN, KeyReturn)                                                                         \
    KEY(ESCAPE, KeyEscape)                                                                         \
    KEY(SPACE, KeySpace)                                                                           \
    KEY(0, KeyDigit0)                                                                              \
    KEY(1, KeyDigit0 + 1)                                                                          \
    KEY(2, KeyDigit0 + 2)                                                                          \
    KEY(3, KeyDigit0 + 3)                                                                          \
    KEY(4, KeyDigit0 + 4)                                                                          \
    KEY(5, KeyDigit0 + 5)                                                                          \
    KEY(6, KeyDigit0 + 6)                                                                          \
    KEY(7, KeyDigit0 + 7)                                                                          \
    KEY(8, KeyDigit0 + 8)                                                                          \
    KEY(9, KeyDigit9)                                                                              \
    KEY(c, KeyC)                                                                                   \
    KEY(f, KeyF)                                                                                   \
    KEY(h, KeyH)                                                                                   \
    KEY(l, KeyL)                                                                                   \
    KEY(m, KeyM)                                                                                   \
    KEY(n, KeyN)                                                                                   \
    KEY(p, KeyP)                                                                                   \
    KEY(q, KeyQ)                                                                                   \
    KEY(r, KeyR)                                                                                   \
    KEY(s, KeyS)                                                                                   \
    KEY(v, KeyV)                                                                                   \
    KEY(z, KeyZ)                                                                                   \
    KEY(KP_ENTER, KeyPadEnter)                                                                     \
    KEY(UP, KeyUp)                                                                                 \
    KEY(DOWN, KeyDown)                                                                             \
    KEY(RIGHT, KeyRight)                                                                           \
    KEY(LEFT, KeyLeft)                                                                             \
    KEY(F1, KeyF1)                                                                                 \
    KEY(F2, KeyF2)                                                                                 \
    KEY(RSHIFT, KeyRightShift)                                                                     \
    KEY(LSHIFT, KeyLeftShift)                                                                      \
    KEY(LCTRL, KeyLeftCtrl)

// A library's key code beside the game's symbol for it.
struct KeyName {
    int code;
    int symbol;
};

// The list in a library's codes, for an event pump: static const KeyName names[] =
// {VELMORA_KEYS(KEY_NAME)}; with the library's header included.
#define KEY_NAME(name, symbol) {SDLK_##name, symbol},

// The game's symbol for a library's key code, by the list in that library's codes; KeyUnknown
// for a key the game does not take.
template <int Count> int gameKey(const KeyName (&names)[Count], int code) {
    for (const KeyName& name : names) {
        if (name.code == code) {
            return name.symbol;
        }
    }
    return KeyUnknown;
}
