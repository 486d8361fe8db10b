// velmora-levels: the level designer's command line, built on the game's own code.
//
//   velmora-levels decode CODE      the level as WxH and one line per interior row (A/B)
//   velmora-levels encode [FILE]    that form (from FILE or standard input) as its code
//   velmora-levels solve [CODE|-]... whether each level can be won, and a winning path
//   velmora-levels rate [CODE|-]...  the difficulty figures of each level
//   velmora-levels check [FILE]     verifies the built-in level list (or a draft of it)
//   velmora-levels list [--codes] [FILE]  the built-in levels: number, size, figures, code
//   velmora-levels generate WxH ... candidate levels of a size and difficulty
//
// Bad input gets one line on standard error starting "velmora-levels: " and exit status 2.
#include "app/command_line.h"
#include "app/game_state.h"
#include "codes/level_code.h"
#include "solver/generator.h"
#include "solver/rating.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern const unsigned char levelsText[];
extern const std::size_t levelsTextSize;

static const char* const usage =
    "usage: velmora-levels COMMAND [ARGS]\n"
    "\n"
    "  decode CODE     print the level of a 30-digit code: its interior size as WxH, then\n"
    "                  one line per interior row, top first: A for the first animal kind,\n"
    "                  B for the second\n"
    "  encode [FILE]   read that form from FILE (or standard input) and print its code\n"
    "  solve [CODE|-]...\n"
    "                  one line per code: \"CODE solvable path=x,y;x,y;...\" with a winning\n"
    "                  path in board cells (frame included, column,row) in drawing order,\n"
    "                  or \"CODE unsolvable\"\n"
    "  rate [CODE|-]...\n"
    "                  one line per code with its difficulty and the figures behind it\n"
    "                  solve and rate take any number of codes; with none, or for each -,\n"
    "                  they read codes from standard input, one a line, and print each\n"
    "                  line as soon as its level is done\n"
    "  check [FILE]    verify that the built-in level list (or a list in the same form in\n"
    "                  FILE) keeps the rules of its header: 100 levels and the default custom\n"
    "                  level, each valid and solvable, no two the same puzzle (also when\n"
    "                  mirrored or with the kinds swapped), difficulty rising row by row with\n"
    "                  its breathers, the last row's rules and the custom level's; exit\n"
    "                  status 1 on any failure\n"
    "  list [--codes] [FILE]\n"
    "                  the built-in levels (or FILE's), one line each: number, size, the\n"
    "                  figures of rate, code; assets/levels-catalogue.txt keeps it. With\n"
    "                  --codes only the codes, one a line, as solve and rate read them\n"
    "  generate WxH [--seed N] [--count N] [--difficulty MIN-MAX] [--wins N] [--unique]\n"
    "                  candidate levels of that interior size, rated like rate; the same\n"
    "                  seed gives the same candidates\n"
    "  --help          this text\n"
    "  --version       the version\n"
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
            std::putchar(game.cells[x][y].kind == CellKind::AnimalA ? 'A' : 'B');
        }
        std::putchar('\n');
    }
    return 0;
}

// Reads one line without its line break; false at the end of the input. Overlong lines, and
// lines holding a NUL (which no text of the tool's can hold), are reported through *bad.
static bool readLine(std::FILE* in, char* line, int capacity, bool* bad) {
    int length = 0;
    int ch;
    *bad = false;
    while ((ch = std::fgetc(in)) != EOF && ch != '\n') {
        if (length < capacity - 1 && ch != '\0') {
            line[length++] = (char)ch;
        } else {
            *bad = true;
        }
    }
    if (ch == EOF && length == 0 && !*bad) {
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
    bool bad = false;
    int w = 0;
    int h = 0;
    char extra = 0;
    if (!readLine(in, line, sizeof line, &bad) || bad ||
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
        if (!readLine(in, line, sizeof line, &bad)) {
            return fail("fewer rows than the size says");
        }
        if (bad || (int)std::strlen(line) != w) {
            return fail("a row has the wrong length");
        }
        for (int x = 1; x <= w; x++) {
            char ch = line[x - 1];
            if (ch != 'A' && ch != 'B') {
                return fail("rows hold only the letters A and B");
            }
            game.cells[x][y].kind = ch == 'A' ? CellKind::AnimalA : CellKind::AnimalB;
        }
    }
    while (readLine(in, line, sizeof line, &bad)) {
        if (bad || line[strspn(line, " \t")] != '\0') {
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

// ---- solving and rating -------------------------------------------------------------------

// What the solver works in, for every command that solves: taken before the first of them, so
// that decoding and encoding need none of its memory.
static SolverContext* solver;

// A code given on the command line, checked the way decode checks it: the message for bad
// input, or null with the level in *level.
static const char* readCode(const char* code, SolverLevel* level) {
    int w = 0;
    int h = 0;
    if (!rawLevelCodeSize(code, &w, &h)) {
        return "a level code is exactly 30 digits";
    }
    if (w < 1 || w > MaxInterior || h < 1 || h > MaxInterior) {
        return "the code's interior size is outside 1..8";
    }
    resetGameState();
    decodeLevelCode(code);
    *level = solverLevelFromBoard();
    return nullptr;
}

// The code of a level, 30 digits and a NUL.
static void codeOf(const SolverLevel& level, char code[CodeDigits + 1]) {
    resetGameState();
    solverLevelToBoard(level);
    encodeLevelCode();
    for (int i = 0; i < CodeDigits; i++) {
        code[i] = (char)('0' + game.codeDigits[i]);
    }
    code[CodeDigits] = '\0';
}

// What solve or rate does with one level: prints its line.
using CodeAction = void (*)(const char* code, const SolverLevel& level);

// Acts on one level and hands its line on at once, so a pipeline sees each as it is done.
static void actOn(CodeAction action, const char* code, const SolverLevel& level) {
    action(code, level);
    std::fflush(stdout);
}

// Codes from standard input, one a line (blank lines skipped), each acted on as it is read.
// A line that is not a code ends the run with status 2, after the lines of the codes before it;
// a NUL or any other byte that is no digit, space or tab makes a line no code.
static int codesFromInput(CodeAction action) {
    static int lineNumber = 0; // counted across every '-', since they all read the one input
    char line[64];
    bool bad = false;
    while (readLine(stdin, line, sizeof line, &bad)) {
        lineNumber++;
        // Spaces and tabs around a code are no part of it.
        char* code = line + std::strspn(line, " \t");
        std::size_t length = std::strlen(code);
        while (length > 0 && (code[length - 1] == ' ' || code[length - 1] == '\t')) {
            code[--length] = '\0';
        }
        if (length == 0 && !bad) {
            continue;
        }
        static SolverLevel level;
        const char* problem = bad ? "a level code is exactly 30 digits" : readCode(code, &level);
        if (problem) {
            std::fprintf(stderr, "velmora-levels: line %d of standard input: %s\n", lineNumber,
                         problem);
            return 2;
        }
        actOn(action, code, level);
    }
    return 0;
}

// The codes of solve or rate in order; standard input stands in for none, and for each '-'.
// The codes given as arguments are all checked before anything is printed.
static int eachCode(int count, char** codes, CodeAction action) {
    static SolverLevel level;
    for (int i = 0; i < count; i++) {
        const char* problem =
            std::strcmp(codes[i], "-") == 0 ? nullptr : readCode(codes[i], &level);
        if (problem) {
            return fail(problem);
        }
    }
    if (count == 0) {
        return codesFromInput(action);
    }
    for (int i = 0; i < count; i++) {
        if (std::strcmp(codes[i], "-") == 0) {
            int status = codesFromInput(action);
            if (status != 0) {
                return status;
            }
            continue;
        }
        readCode(codes[i], &level);
        actOn(action, codes[i], level);
    }
    return 0;
}

static void printSolution(const char* code, const SolverLevel& level) {
    static SolverPath path;
    if (!solveLevel(solver, level, &path)) {
        std::printf("%s unsolvable\n", code);
        return;
    }
    std::printf("%s solvable path=", code);
    for (int p = 0; p < path.length; p++) {
        std::printf("%s%d,%d", p ? ";" : "", path.points[p].x, path.points[p].y);
    }
    std::putchar('\n');
}

// The figures of a level after its code and size, on one line.
static void printFigures(const char* code, const SolverLevel& level, const LevelFigures& f) {
    std::printf("%s %dx%d ", code, level.width, level.height);
    if (f.wins == 0) {
        std::printf("unsolvable plausible=%d\n", f.plausible);
        return;
    }
    std::printf("difficulty=%d wins=%d plausible=%d traps=%d cells=%d frame=%d excursions=%d "
                "turns=%d unique=%s paths=%llu\n",
                f.difficulty, f.wins, f.plausible, f.traps, f.cells, f.frame, f.excursions, f.turns,
                f.unique ? "yes" : "no", (unsigned long long)f.winningPaths);
}

static void printRating(const char* code, const SolverLevel& level) {
    static LevelFigures figures;
    rateLevel(solver, level, &figures);
    printFigures(code, level, figures);
}

// ---- the built-in list ----------------------------------------------------------------------

const int ListedLevels = LevelsPerPage + 1; // the built-in levels, then the default custom one
const int RowCount = LevelsPerPage / 10;
// The rules the list keeps, as the header of assets/levels.txt gives them.
const int FirstRowCells = 12; // the first row teaches on boards of at most this many cells
const int LastRowWins = 3;    // the last row's levels have at most this many winning sets
// From the second row on, the fifth and the eighth level of a row (counted from 0 here) are
// breathers: each easier than every other level of its row.
const int Breathers[] = {4, 7};

struct ListedLevel {
    char code[CodeDigits + 1];
    SolverLevel level;
    LevelFigures figures;
};

static ListedLevel listed[ListedLevels];

// The list being checked or listed: the one built into the program, or a file's.
static const char* listText = reinterpret_cast<const char*>(levelsText);
static std::size_t listSize = levelsTextSize;

// Takes the list from a file instead; false when it cannot be read.
static bool useListFile(const char* path) {
    static char text[1 << 16];
    std::FILE* in = std::fopen(path, "rb");
    if (!in) {
        return false;
    }
    listSize = std::fread(text, 1, sizeof text, in);
    bool whole = std::feof(in) != 0;
    std::fclose(in);
    listText = text;
    return whole;
}

// Reads the list as the game does ('#' comment lines, blank lines, one code a line) into
// listed[], printing every line that is not the code of a level. The number of codes.
static int readList(int* badLines) {
    const char* text = listText;
    std::size_t position = 0;
    int count = 0;
    int lineNumber = 0;
    *badLines = 0;
    while (position < listSize) {
        std::size_t end = position;
        while (end < listSize && text[end] != '\n') {
            end++;
        }
        std::size_t length = end - position;
        if (length > 0 && text[end - 1] == '\r') {
            length--;
        }
        lineNumber++;
        char line[CodeDigits + 2] = {};
        std::memcpy(line, text + position, length <= CodeDigits ? length : CodeDigits + 1);
        // A NUL is no part of a code and does not make a line blank.
        bool holdsNul = std::memchr(text + position, '\0', length) != nullptr;
        if (holdsNul || (line[strspn(line, " \t")] != '\0' && line[0] != '#')) {
            SolverLevel level = {};
            const char* problem =
                holdsNul ? "a level code is exactly 30 digits" : readCode(line, &level);
            if (problem) {
                std::printf("line %d: %s\n", lineNumber, problem);
                (*badLines)++;
            } else {
                if (count < ListedLevels) {
                    std::memcpy(listed[count].code, line, CodeDigits + 1);
                    listed[count].level = level;
                    rateLevel(solver, level, &listed[count].figures);
                }
                count++;
            }
        }
        position = end + 1;
    }
    return count;
}

// The list with its figures under a header of '#' lines, or its codes alone.
static int listCommand(bool codesOnly) {
    int bad = 0;
    if (readList(&bad) != ListedLevels || bad > 0) {
        return fail("the built-in list is broken (run check)");
    }
    if (codesOnly) {
        for (const ListedLevel& entry : listed) {
            std::printf("%s\n", entry.code);
        }
        return 0;
    }
    std::printf("# velmora-levels list: each level's number and size, the figures of rate (what "
                "they\n# mean: assets/levels.txt), and its code\n");
    std::printf("#    no size difficulty wins plausible traps cells frame excursions turns unique "
                "   paths code\n");
    for (int i = 0; i < ListedLevels; i++) {
        const ListedLevel& entry = listed[i];
        const LevelFigures& f = entry.figures;
        char number[8] = "custom";
        if (i < LevelsPerPage) {
            std::snprintf(number, sizeof number, "%d", i + 1);
        }
        std::printf("%7s  %dx%d %10d %4d %9d %5d %5d %5d %10d %5d %6s %8llu %s\n", number,
                    entry.level.width, entry.level.height, f.difficulty, f.wins, f.plausible,
                    f.traps, f.cells, f.frame, f.excursions, f.turns, f.unique ? "yes" : "no",
                    (unsigned long long)f.winningPaths, entry.code);
    }
    return 0;
}

static double rowMean(int row) {
    double sum = 0;
    for (int i = 10 * row; i < 10 * row + 10; i++) {
        sum += listed[i].figures.difficulty;
    }
    return sum / 10;
}

// The rules of the list that hold level by level and pair by pair; the failures found.
static int checkLevels() {
    int failures = 0;
    for (int i = 0; i < ListedLevels; i++) {
        const ListedLevel& entry = listed[i];
        char name[32];
        if (i < LevelsPerPage) {
            std::snprintf(name, sizeof name, "level %d", i + 1);
        } else {
            std::snprintf(name, sizeof name, "the default custom level");
        }
        if (entry.figures.wins == 0) {
            std::printf("%s (%s) cannot be won\n", name, entry.code);
            failures++;
        }
        for (int j = 0; j < i; j++) {
            if (sameLevel(entry.level, listed[j].level)) {
                std::printf("%s (%s) is the same puzzle as level %d\n", name, entry.code, j + 1);
                failures++;
            }
        }
        int cells = entry.level.width * entry.level.height;
        if (i < 10 && cells > FirstRowCells) {
            std::printf("%s is %dx%d; the first row teaches on boards of at most %d cells\n", name,
                        entry.level.width, entry.level.height, FirstRowCells);
            failures++;
        }
        bool lastRow = i >= LevelsPerPage - 10 && i < LevelsPerPage;
        bool full = entry.level.width == MaxInterior && entry.level.height == MaxInterior;
        if (lastRow && (!full || entry.figures.wins > LastRowWins)) {
            std::printf("%s is %dx%d with %d winning sets; the last row is 8x8 with at most "
                        "%d\n",
                        name, entry.level.width, entry.level.height, entry.figures.wins,
                        LastRowWins);
            failures++;
        }
        if (i == LevelsPerPage - 1 && entry.figures.wins > 0 && !entry.figures.unique) {
            std::printf("%s's winning path is not essentially unique; the last row ends on one "
                        "that is\n",
                        name);
            failures++;
        }
    }
    return failures;
}

static bool isBreather(int index) {
    for (int breather : Breathers) {
        if (index == breather) {
            return true;
        }
    }
    return false;
}

// The breathers of a row each easier than every other level of it; the failures found.
static int checkBreathers(int row) {
    int failures = 0;
    int easiest = -1; // the easiest level of the row that is not a breather
    for (int i = 10 * row; i < 10 * row + 10; i++) {
        int difficulty = listed[i].figures.difficulty;
        if (!isBreather(i - 10 * row) &&
            (easiest < 0 || difficulty < listed[easiest].figures.difficulty)) {
            easiest = i;
        }
    }
    for (int breather : Breathers) {
        int i = 10 * row + breather;
        if (listed[i].figures.difficulty >= listed[easiest].figures.difficulty) {
            std::printf("level %d (difficulty %d) is a breather of row %d, yet not easier than "
                        "level %d (difficulty %d)\n",
                        i + 1, listed[i].figures.difficulty, row + 1, easiest + 1,
                        listed[easiest].figures.difficulty);
            failures++;
        }
    }
    return failures;
}

// The rules of the list that hold row by row; the failures found.
static int checkCurve() {
    int failures = 0;
    int largest = 0;
    for (int row = 0; row < RowCount; row++) {
        int rowLargest = 0;
        for (int i = 10 * row; i < 10 * row + 10; i++) {
            int cells = listed[i].level.width * listed[i].level.height;
            rowLargest = cells > rowLargest ? cells : rowLargest;
        }
        if (rowLargest < largest) {
            std::printf("row %d's largest board is smaller than row %d's\n", row + 1, row);
            failures++;
        }
        largest = rowLargest;
        failures += row > 0 ? checkBreathers(row) : 0;
        if (row > 0 && rowMean(row) <= rowMean(row - 1)) {
            std::printf("row %d is not harder on average than row %d (%.1f after %.1f)\n", row + 1,
                        row, rowMean(row), rowMean(row - 1));
            failures++;
        }
    }
    int custom = listed[LevelsPerPage].figures.difficulty;
    if (custom < rowMean(3) || custom > rowMean(6)) {
        std::printf("the default custom level's difficulty %d is not medium: rows 4 to 7 "
                    "average %.1f to %.1f\n",
                    custom, rowMean(3), rowMean(6));
        failures++;
    }
    return failures;
}

static int checkCommand() {
    int failures = 0;
    int count = readList(&failures);
    if (count != ListedLevels) {
        std::printf("the list holds %d codes: %d built-in levels and the default custom level "
                    "are needed\n",
                    count, LevelsPerPage);
        failures++;
    }
    if (failures == 0) {
        failures = checkLevels() + checkCurve();
    }
    if (failures > 0) {
        std::printf("velmora-levels: check failed: %d problem%s\n", failures,
                    failures > 1 ? "s" : "");
        return 1;
    }
    std::printf("built-in list: %d levels and the default custom level, each valid and "
                "solvable, no two the same puzzle, keeping every rule of its header\ndifficulty "
                "by row:",
                LevelsPerPage);
    for (int row = 0; row < RowCount; row++) {
        std::printf(" %.1f", rowMean(row));
    }
    const ListedLevel& custom = listed[LevelsPerPage];
    std::printf("\ndefault custom level: %dx%d, difficulty %d\n", custom.level.width,
                custom.level.height, custom.figures.difficulty);
    return 0;
}

// ---- candidates ----------------------------------------------------------------------------

// A whole number 0..limit from text, or -1.
static long wholeNumber(const char* text, long limit) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    bool whole = end != text && *end == '\0' && text[0] >= '0' && text[0] <= '9';
    return whole && value <= limit ? value : -1;
}

// The options of generate after the size into *wish, *seed and *count; the message for bad
// input, or null.
static const char* readWish(int argc, char** argv, LevelWish* wish, long* seed, long* count) {
    for (int i = 0; i < argc; i++) {
        const char* option = argv[i];
        for (int j = 0; j < i; j++) {
            if (std::strcmp(argv[j], option) == 0) {
                return "each option of generate is given once";
            }
        }
        if (std::strcmp(option, "--unique") == 0) {
            wish->unique = true;
            continue;
        }
        if (i + 1 >= argc) {
            return "an option of generate is missing its value";
        }
        const char* value = argv[++i];
        char extra = 0;
        if (std::strcmp(option, "--seed") == 0) {
            *seed = wholeNumber(value, 0xFFFFFFFFL);
        } else if (std::strcmp(option, "--count") == 0) {
            *count = wholeNumber(value, 100);
        } else if (std::strcmp(option, "--wins") == 0) {
            wish->maxWins = (int)wholeNumber(value, 1 << MaxInterior);
        } else if (std::strcmp(option, "--difficulty") != 0) {
            return "unknown option for generate (try --help)";
        } else if (std::sscanf(value, "%d-%d%c", &wish->minDifficulty, &wish->maxDifficulty,
                               &extra) != 2 ||
                   wish->minDifficulty < 0 || wish->maxDifficulty < wish->minDifficulty) {
            return "--difficulty takes a range such as 20-30";
        }
        if (*seed < 0 || *count < 1 || wish->maxWins < 1) {
            return "--seed takes 0..4294967295, --count 1..100, --wins 1..256";
        }
    }
    return nullptr;
}

static int generateCommand(int argc, char** argv) {
    LevelWish wish = {};
    char extra = 0;
    if (argc < 1 || std::sscanf(argv[0], "%dx%d%c", &wish.width, &wish.height, &extra) != 2) {
        return fail("generate needs the interior size as WxH, such as 6x5");
    }
    if (wish.width < 1 || wish.width > MaxInterior || wish.height < 1 ||
        wish.height > MaxInterior) {
        return fail("the interior size must be 1..8 in each direction");
    }
    long seed = 1;
    long count = 5;
    wish.maxDifficulty = 1000;
    wish.maxWins = 1 << MaxInterior;
    const char* problem = readWish(argc - 1, argv + 1, &wish, &seed, &count);
    if (problem) {
        return fail(problem);
    }
    uint32_t state = (uint32_t)seed * 2654435761u + 1;
    static SolverLevel found[100];
    int made = 0;
    static SolverLevel level;
    static LevelFigures figures;
    // A small size holds only a few distinct levels: after this many candidates in a row that
    // were all found before, there are no more to find.
    const int TriesWithoutNew = 200;
    int triesLeft = TriesWithoutNew;
    while (made < count && triesLeft > 0 &&
           generateLevel(solver, wish, &state, 50, &level, &figures)) {
        bool known = false;
        for (int i = 0; i < made && !known; i++) {
            known = sameLevel(found[i], level);
        }
        if (known) {
            triesLeft--;
            continue;
        }
        triesLeft = TriesWithoutNew;
        found[made++] = level;
        char code[CodeDigits + 1];
        codeOf(level, code);
        printFigures(code, level, figures);
    }
    if (made == 0) {
        std::fprintf(stderr, "velmora-levels: no level of that size fits the wish\n");
        return 1;
    }
    if (made < count) {
        std::fprintf(stderr, "velmora-levels: %ld levels asked for, %d found\n", count, made);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const char* command = argv[1];
    bool alone = std::strcmp(command, "--help") == 0 || std::strcmp(command, "help") == 0 ||
                 std::strcmp(command, "--version") == 0;
    if (alone && argc > 2) {
        return fail("--help and --version take nothing more");
    }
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
    if (std::strcmp(command, "--version") == 0) {
        std::printf("velmora-levels %s\n", velmoraVersion());
        return 0;
    }
    solver = newSolverContext();
    if (solver == nullptr) {
        std::fprintf(stderr, "velmora-levels: no memory for the solver\n");
        return 1;
    }
    if (std::strcmp(command, "solve") == 0) {
        return eachCode(argc - 2, argv + 2, printSolution);
    }
    if (std::strcmp(command, "rate") == 0) {
        return eachCode(argc - 2, argv + 2, printRating);
    }
    if (std::strcmp(command, "check") == 0 || std::strcmp(command, "list") == 0) {
        bool codesOnly = command[0] == 'l' && argc > 2 && std::strcmp(argv[2], "--codes") == 0;
        int first = codesOnly ? 3 : 2;
        if (codesOnly && argc > first && std::strcmp(argv[first], "--codes") == 0) {
            return fail("list takes --codes once");
        }
        if (argc > first + 1) {
            return fail(codesOnly ? "list --codes takes at most one file"
                                  : "check and list take at most one file");
        }
        if (argc == first + 1 && !useListFile(argv[first])) {
            return fail("cannot read the list file");
        }
        return command[0] == 'c' ? checkCommand() : listCommand(codesOnly);
    }
    if (std::strcmp(command, "generate") == 0) {
        return generateCommand(argc - 2, argv + 2);
    }
    return fail("unknown command (try --help)");
}
