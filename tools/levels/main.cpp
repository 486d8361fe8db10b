// velmora-levels: the level designer's command line, built on the game's own code.
//
//   velmora-levels decode CODE      the level as WxH and one line per interior row (A/B)
//   velmora-levels encode [FILE]    that form (from FILE or standard input) as its code
//
// Bad input gets one line on standard error starting "velmora-levels: " and exit status 2.
#include "app/game_state.h"
#include "codes/level_code.h"
#include "puzzle/grid.h"

#include <cstdio>
#include <cstring>

static const char* const usage =
    "usage: velmora-levels COMMAND [ARGS]\n"
    "\n"
    "  decode CODE     print the level of a 30-digit code: its interior size as WxH, then\n"
    "                  one line per interior row, top first: A for the first animal kind,\n"
    "                  B for the second\n"
    "  encode [FILE]   read that form from FILE (or standard input) and print its code\n"
    "  --help          this text\n"
    "\n"
    "Interior sizes run from 1 to 8 in each direction.\n";

static int fail(const char* message) {
    std::fprintf(stderr, "velmora-levels: %s\n", message);
    return 2;
}

static int decodeCommand(const char* code) {
    int w = 0;
    int h = 0;
    if (!rawLevelCodeSize(code, &w, &h)) {
        return fail("a level code is exactly 30 digits");
    }
    // The game reads an oversized nibble as 8; a code carrying one, or a zero, was not made
    // from a drawable level, so the tool names it instead of showing a level nobody drew.
    if (w < 1 || w > MaxInterior || h < 1 || h > MaxInterior) {
        return fail("the code's interior size is outside 1..8");
    }
    resetGameState();
    decodeLevelCode(code);
    std::printf("%dx%d\n", w, h);
    for (int y = 1; y <= h; y++) {
        for (int x = 1; x <= w; x++) {
            std::putchar(game.cells[x][y].kind == AnimalA ? 'A' : 'B');
        }
        std::putchar('\n');
    }
    return 0;
}

// Reads one line without its line break; false at the end of the input. Overlong lines are
// reported through *tooLong.
static bool readLine(std::FILE* in, char* line, int capacity, bool* tooLong) {
    int length = 0;
    int ch;
    *tooLong = false;
    while ((ch = std::fgetc(in)) != EOF && ch != '\n') {
        if (length < capacity - 1) {
            line[length++] = (char)ch;
        } else {
            *tooLong = true;
        }
    }
    if (ch == EOF && length == 0 && !*tooLong) {
        return false;
    }
    if (length > 0 && line[length - 1] == '\r') {
        length--;
    }
    line[length] = '\0';
    return true;
}

static int encodeCommand(std::FILE* in) {
    char line[64];
    bool tooLong = false;
    int w = 0;
    int h = 0;
    char extra = 0;
    if (!readLine(in, line, sizeof line, &tooLong) || tooLong ||
        std::sscanf(line, "%dx%d%c", &w, &h, &extra) != 2) {
        return fail("the first line must be the interior size as WxH, such as 4x3");
    }
    if (w < 1 || w > MaxInterior || h < 1 || h > MaxInterior) {
        return fail("the interior size must be 1..8 in each direction");
    }
    resetGameState();
    game.gridWidth = w + 2;
    game.gridHeight = h + 2;
    for (int y = 1; y <= h; y++) {
        if (!readLine(in, line, sizeof line, &tooLong)) {
            return fail("fewer rows than the size says");
        }
        if (tooLong || (int)std::strlen(line) != w) {
            return fail("a row has the wrong length");
        }
        for (int x = 1; x <= w; x++) {
            char ch = line[x - 1];
            if (ch != 'A' && ch != 'B') {
                return fail("rows hold only the letters A and B");
            }
            game.cells[x][y].kind = ch == 'A' ? AnimalA : AnimalB;
        }
    }
    while (readLine(in, line, sizeof line, &tooLong)) {
        if (tooLong || line[strspn(line, " \t")] != '\0') {
            return fail("more rows than the size says");
        }
    }
    encodeLevelCode();
    for (int i = 0; i < CodeDigits; i++) {
        std::putchar('0' + game.codeDigits[i]);
    }
    std::putchar('\n');
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const char* command = argv[1];
    if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (std::strcmp(command, "decode") == 0) {
        if (argc != 3) {
            return fail("decode takes one code");
        }
        return decodeCommand(argv[2]);
    }
    if (std::strcmp(command, "encode") == 0) {
        if (argc > 3) {
            return fail("encode takes at most one file");
        }
        if (argc == 3) {
            std::FILE* in = std::fopen(argv[2], "r");
            if (!in) {
                return fail("cannot open the file");
            }
            int status = encodeCommand(in);
            std::fclose(in);
            return status;
        }
        return encodeCommand(stdin);
    }
    return fail("unknown command (try --help)");
}
