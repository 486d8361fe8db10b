// Level codes: 30 decimal digits in three lines of ten, each line one 32-bit value written
// least significant digit first. The twelve bytes they carry are eight row bytes (bit x of
// byte y is interior cell (x, y): 1 AnimalA, 0 AnimalB), two zero bytes, a size byte
// (width in the low nibble, height in the high one) and a check byte.
//
// How a code enters the game, the same wherever it comes from (editor, progress file,
// built-in table):
//   - text must be exactly 30 characters '0'..'9' (levelCodeTextIsValid); text that is not
//     is refused where it enters and never reaches the board;
//   - a size nibble above 8 is read as 8, so a hand-made code always gives a grid of at most
//     8 x 8 inside the frame, which the encoder can take back; a zero nibble gives a grid that
//     is only frame in that direction;
//   - the check byte, the two zero bytes and the filler bits are not verified.
#pragma once

#include "app/game_state.h"

const int MaxInterior = 8;

// Whether text begins with 30 digit characters followed by its end (NUL).
bool levelCodeTextIsValid(const char* text);
// The interior size a code carries, after the rule above; false for text that is not a code.
bool levelCodeSize(const char* text, int* width, int* height);
// The size nibbles exactly as the code carries them, before the limit to 8.
bool rawLevelCodeSize(const char* text, int* width, int* height);
// Sets gridWidth, gridHeight and the kind of every interior cell from a code's text. Text that
// is not a valid code gives an interior of 0 x 0 and writes no cell.
void decodeLevelCode(const char* text);
// Writes the code of the grid on the board into the code box (codeDigits, codeLength = 30).
void encodeLevelCode();
// The code of the grid on the board as 30 digit values, or as 30 digit characters and a NUL,
// the code box untouched.
void boardCodeDigits(uint8_t* digits);
void boardCodeText(char* text);
