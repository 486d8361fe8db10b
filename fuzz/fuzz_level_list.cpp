// Any bytes as a level list for the level tool's check and list (velmora-levels check FILE):
// comment and blank lines, codes, lines that are neither, carriage returns, overlong lines,
// too many codes or too few. Neither command may crash, write past its tables or hang, and
// check passes only a list that list can print. Every code is rated, which is slow, so only
// inputs of a few small levels are taken: the reader's handling of lines does not depend on
// how many codes there are or how large their levels.
#define main velmoraLevelsMain
#include "../tools/levels/main.cpp"
#undef main

#include <cstdint>

static void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "level list: %s\n", what);
        std::abort();
    }
}

// Whether the text holds at most 12 code lines, each a level of at most 2 cells inside.
static bool onlySmallLevels(const char* text, size_t size) {
    int codes = 0;
    for (size_t position = 0; position < size;) {
        size_t end = position;
        while (end < size && text[end] != '\n') {
            end++;
        }
        size_t length = end - position;
        if (length > 0 && text[end - 1] == '\r') {
            length--; // as the reader takes a line
        }
        char line[CodeDigits + 2] = {};
        std::memcpy(line, text + position, length <= CodeDigits ? length : CodeDigits + 1);
        int w = 0;
        int h = 0;
        if (rawLevelCodeSize(line, &w, &h)) {
            codes++;
            if (w * h > 2) {
                return false;
            }
        }
        position = end + 1;
    }
    return codes <= 12;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The commands print their reports; only a crash or a broken rule is of interest here.
    if (!std::freopen("/dev/null", "w", stdout)) {
        std::abort();
    }
    // check and list rate every level with the solver the tool takes before such commands.
    solver = newSolverContext();
    require(solver != nullptr, "no memory for the solver");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    if (!onlySmallLevels(text, size)) {
        return -1;
    }
    listText = text;
    listSize = size;
    int bad = 0;
    int count = readList(&bad);
    require(count >= 0 && bad >= 0, "counts");
    int checked = checkCommand();
    int listed = listCommand(false);
    require(checked == 0 || checked == 1, "check's status");
    require(listed == 0 || listed == 2, "list's status");
    require(checked != 0 || (listed == 0 && count == ListedLevels && bad == 0),
            "check passed a list that list refuses");
    return 0;
}
