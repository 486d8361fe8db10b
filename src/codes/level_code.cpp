// Conversions between a level code and the board.
#include "codes/level_code.h"

bool levelCodeTextIsValid(const char* text) {
    if (!text) {
        return false;
    }
    for (int i = 0; i < CodeDigits; i++) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return text[CodeDigits] == '\0';
}

// The twelve bytes of a valid code's text.
static void codeBytes(const char* text, uint8_t bytes[12]) {
    for (int line = 0; line < 3; line++) {
        // The line is written least significant digit first; ten digits can exceed 32 bits,
        // and only the low 32 bits count.
        uint64_t value = 0;
        for (int j = 9; j >= 0; j--) {
            value = value * 10 + (uint64_t)(text[10 * line + j] - '0');
        }
        uint32_t low = (uint32_t)value;
        for (int i = 0; i < 4; i++) {
            bytes[4 * line + i] = (uint8_t)(low >> (8 * i));
        }
    }
}

static int clampInterior(int size) {
    return size < 0 ? 0 : size > MaxInterior ? MaxInterior : size;
}

bool rawLevelCodeSize(const char* text, int* width, int* height) {
    if (!levelCodeTextIsValid(text)) {
        return false;
    }
    uint8_t bytes[12];
    codeBytes(text, bytes);
    *width = bytes[10] & 0x0F;
    *height = bytes[10] >> 4;
    return true;
}

bool levelCodeSize(const char* text, int* width, int* height) {
    if (!rawLevelCodeSize(text, width, height)) {
        return false;
    }
    *width = clampInterior(*width);
    *height = clampInterior(*height);
    return true;
}

void decodeLevelCode(const char* text) {
    int w = 0;
    int h = 0;
    uint8_t bytes[12] = {};
    if (levelCodeSize(text, &w, &h)) {
        codeBytes(text, bytes);
    }
    game.gridWidth = w + 2;
    game.gridHeight = h + 2;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            game.cells[x + 1][y + 1].kind =
                (bytes[y] >> x) & 1 ? CellKind::AnimalA : CellKind::AnimalB;
        }
    }
}

void boardCodeDigits(uint8_t* digits) {
    uint8_t bytes[12] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0, 0, 0, 0};
    // The board never holds more than 8 x 8 inside the frame; the limits only keep the size
    // byte sane should it ever be asked before a board was set up.
    int w = clampInterior(game.gridWidth - 2);
    int h = clampInterior(game.gridHeight - 2);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            bytes[y] &= (uint8_t) ~(1u << x);
            if (game.cells[x + 1][y + 1].kind == CellKind::AnimalA) {
                bytes[y] |= (uint8_t)(1u << x);
            }
        }
    }
    bytes[10] = (uint8_t)(h * 16 + w);
    unsigned sum = bytes[10];
    for (int i = 0; i < 8; i++) {
        sum += bytes[i];
    }
    bytes[11] = (uint8_t)(sum % 256);
    for (int line = 0; line < 3; line++) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; i--) {
            value = value << 8 | bytes[4 * line + i];
        }
        // Ten digits, least significant first.
        for (int j = 0; j < 10; j++) {
            digits[10 * line + j] = (uint8_t)(value % 10);
            value /= 10;
        }
    }
}

void boardCodeText(char* text) {
    uint8_t digits[CodeDigits];
    boardCodeDigits(digits);
    for (int i = 0; i < CodeDigits; i++) {
        text[i] = (char)('0' + digits[i]);
    }
    text[CodeDigits] = '\0';
}

void encodeLevelCode() {
    boardCodeDigits(game.codeDigits);
    game.codeLength = CodeDigits;
}
