// Any text as a level code, through the checks, the level start, the decoder and the encoder:
// the board stays inside the 11 x 11 array with at most 8 x 8 inside its frame, text that is
// not a code sets up no cell, and the code of any board decodes and encodes back unchanged.
#include "codes/level_code.h"
#include "puzzle/grid.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Checks through abort rather than assert, so the rules also hold in builds with NDEBUG, and the
// fuzzer records the failing input as a crash.
static void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "code decoder: %s\n", what);
        std::abort();
    }
}

// Checks the board a level start left and copies its kinds.
static void requireSoundBoard(CellKind kinds[GridCells][GridCells]) {
    // The size comes first because the loop below derives interior and frame from it. A width of 2
    // is the empty board: no x satisfies both x >= 1 and x < 1.
    require(game.gridWidth >= 2 && game.gridWidth <= MaxInterior + 2, "grid width");
    require(game.gridHeight >= 2 && game.gridHeight <= MaxInterior + 2, "grid height");
    for (int x = 0; x < GridCells; x++) {
        for (int y = 0; y < GridCells; y++) {
            const Cell& cell = game.cells[x][y];
            bool inside = x >= 1 && x < game.gridWidth - 1 && y >= 1 && y < game.gridHeight - 1;
            // Frame lines are tested without regard to the other axis, so they run on to the
            // array's edge. With gridWidth 5, columns 1 to 3 can be interior, column 4 is Frame
            // for all 11 values of y, and later columns are margin except where a horizontal frame
            // line crosses them.
            bool frameLine =
                x == 0 || x == game.gridWidth - 1 || y == 0 || y == game.gridHeight - 1;
            if (inside) {
                require(cell.kind == CellKind::AnimalA || cell.kind == CellKind::AnimalB,
                        "interior kind");
            } else {
                require(cell.kind == (frameLine ? CellKind::Frame : CellKind::Empty),
                        "frame or margin kind");
            }
            require(cell.flipTimer == 0 && cell.clearTimer == 0, "timers");
            kinds[x][y] = cell.kind;
        }
    }
}

// Reads the code box, so encodeLevelCode must have filled it for the current board first. The box
// holds digit values 0 to 9, not characters.
static void boxText(char code[CodeDigits + 1]) {
    require(game.codeLength == CodeDigits, "code length");
    for (int i = 0; i < CodeDigits; i++) {
        require(game.codeDigits[i] <= 9, "digit value");
        code[i] = (char)('0' + game.codeDigits[i]);
    }
    code[CodeDigits] = '\0';
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Runs once per process. Later inputs reuse the same game, so startLevel has to replace
    // whatever board the previous input left.
    resetGameState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char text[64] = {};
    // At most 63 bytes are copied into the zeroed buffer, so the text stays terminated. That is
    // still longer than a code, which lets overlong text reach the checks.
    std::memcpy(text, data, size < sizeof text - 1 ? size : sizeof text - 1);

    bool valid = levelCodeTextIsValid(text);
    int width = -1;
    int height = -1;
    int rawWidth = -1;
    int rawHeight = -1;
    // Both size readers must agree with the validity check, for refused text as well as for codes.
    require(levelCodeSize(text, &width, &height) == valid, "size of a code");
    require(rawLevelCodeSize(text, &rawWidth, &rawHeight) == valid, "raw size of a code");
    if (valid) {
        require(rawWidth >= 0 && rawWidth <= 15 && rawHeight >= 0 && rawHeight <= 15, "nibbles");
        // The raw size may exceed what the board holds: a raw width of 12 must come out as
        // MaxInterior, while a raw 3 stays 3.
        require(width == (rawWidth > MaxInterior ? MaxInterior : rawWidth), "width limit");
        require(height == (rawHeight > MaxInterior ? MaxInterior : rawHeight), "height limit");
    }

    // Started even when the text is refused, which must give the bare 2 x 2 frame expected below.
    startLevel(0, text);
    CellKind kinds[GridCells][GridCells];
    requireSoundBoard(kinds);
    require(game.gridWidth == (valid ? width : 0) + 2, "grid width of the code");
    require(game.gridHeight == (valid ? height : 0) + 2, "grid height of the code");

    char code[CodeDigits + 1];
    encodeLevelCode();
    boxText(code);
    require(levelCodeTextIsValid(code), "encoded code");

    int width0 = game.gridWidth;
    int height0 = game.gridHeight;
    // Starting the encoded text overwrites the board, hence the copies of size and kinds taken
    // before it.
    startLevel(0, code);
    CellKind again[GridCells][GridCells];
    requireSoundBoard(again);
    require(game.gridWidth == width0 && game.gridHeight == height0, "size after re-decoding");
    require(std::memcmp(kinds, again, sizeof kinds) == 0, "board after re-decoding");
    char code2[CodeDigits + 1];
    encodeLevelCode();
    boxText(code2);
    // The comparison is with the first encoding, not the input text, which may be no code or carry
    // a size above the limit.
    require(std::strcmp(code, code2) == 0, "code after re-encoding");
    return 0;
}
