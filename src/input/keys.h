// Every key the game takes, in one list that each edition's event pump maps its library's key
// codes from: a key added here reaches the game on the desktop and in the browser alike.
#pragma once

#include <cstdint>

// The game's key symbols (the desktop media library's values, which index the key table).
enum class GameKey : int32_t {
    KeyNone = -1,   // no key: the latest key press was released
    KeyUnknown = 0, // any key not in the list below
    KeyBackspace = 8,
    KeyTab = 9,
    KeyReturn = 13,
    KeyEscape = 27,
    KeySpace = 32,
    KeyDigit0 = 48,
    KeyDigit1 = 49,
    KeyDigit2 = 50,
    KeyDigit3 = 51,
    KeyDigit4 = 52,
    KeyDigit5 = 53,
    KeyDigit6 = 54,
    KeyDigit7 = 55,
    KeyDigit8 = 56,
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
    KEY(BACKSPACE, GameKey::KeyBackspace)                                                          \
    KEY(TAB, GameKey::KeyTab)                                                                      \
    KEY(RETURN, GameKey::KeyReturn)                                                                \
    KEY(ESCAPE, GameKey::KeyEscape)                                                                \
    KEY(SPACE, GameKey::KeySpace)                                                                  \
    KEY(0, GameKey::KeyDigit0)                                                                     \
    KEY(1, GameKey::KeyDigit1)                                                                     \
    KEY(2, GameKey::KeyDigit2)                                                                     \
    KEY(3, GameKey::KeyDigit3)                                                                     \
    KEY(4, GameKey::KeyDigit4)                                                                     \
    KEY(5, GameKey::KeyDigit5)                                                                     \
    KEY(6, GameKey::KeyDigit6)                                                                     \
    KEY(7, GameKey::KeyDigit7)                                                                     \
    KEY(8, GameKey::KeyDigit8)                                                                     \
    KEY(9, GameKey::KeyDigit9)                                                                     \
    KEY(c, GameKey::KeyC)                                                                          \
    KEY(f, GameKey::KeyF)                                                                          \
    KEY(h, GameKey::KeyH)                                                                          \
    KEY(l, GameKey::KeyL)                                                                          \
    KEY(m, GameKey::KeyM)                                                                          \
    KEY(n, GameKey::KeyN)                                                                          \
    KEY(p, GameKey::KeyP)                                                                          \
    KEY(q, GameKey::KeyQ)                                                                          \
    KEY(r, GameKey::KeyR)                                                                          \
    KEY(s, GameKey::KeyS)                                                                          \
    KEY(v, GameKey::KeyV)                                                                          \
    KEY(z, GameKey::KeyZ)                                                                          \
    KEY(KP_ENTER, GameKey::KeyPadEnter)                                                            \
    KEY(UP, GameKey::KeyUp)                                                                        \
    KEY(DOWN, GameKey::KeyDown)                                                                    \
    KEY(RIGHT, GameKey::KeyRight)                                                                  \
    KEY(LEFT, GameKey::KeyLeft)                                                                    \
    KEY(F1, GameKey::KeyF1)                                                                        \
    KEY(F2, GameKey::KeyF2)                                                                        \
    KEY(RSHIFT, GameKey::KeyRightShift)                                                            \
    KEY(LSHIFT, GameKey::KeyLeftShift)                                                             \
    KEY(LCTRL, GameKey::KeyLeftCtrl)

// A library's key code beside the game's symbol for it.
struct KeyName {
    int code;
    GameKey symbol;
};

// The list in a library's codes, for an event pump: static const KeyName names[] =
// {VELMORA_KEYS(KEY_NAME)}; with the library's header included.
#define KEY_NAME(name, symbol) {SDLK_##name, symbol},

// The game's symbol for a library's key code, by the list in that library's codes; KeyUnknown
// for a key the game does not take.
template <int Count> GameKey gameKey(const KeyName (&names)[Count], int code) {
    for (const KeyName& name : names) {
        if (name.code == code) {
            return name.symbol;
        }
    }
    return GameKey::KeyUnknown;
}

// The key of a digit 0..9.
inline GameKey digitKey(int digit) {
    return static_cast<GameKey>(static_cast<int32_t>(GameKey::KeyDigit0) + digit);
}
