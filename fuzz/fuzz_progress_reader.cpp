// Any bytes as the progress file, through the reader loadProgress uses. Whatever they are, the
// table must come out as the game itself could have left it, and writing it and reading that
// back must find no damage and give the same table and the same text again.
#include "codes/level_code.h"
#include "progress/level_table.h"
#include "progress/progress_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "progress reader: %s\n", what);
        std::abort();
    }
}

// Whether the bytes read as valid.
static bool loadFromMemory(const void* bytes, size_t size) {
    return readProgressText(static_cast<const char*>(bytes), size);
}

static std::string tableText() {
    static char buffer[ProgressTextCapacity];
    size_t size = formProgressText(buffer, sizeof buffer);
    require(size > 0, "the table did not fit its text");
    return std::string(buffer, size);
}

static void requireValidTable() {
    for (int i = 0; i < LevelsPerPage; i++) {
        const LevelRecord& builtIn = game.levels[0][i];
        const LevelRecord& custom = game.levels[1][i];
        require(builtIn.state == LevelState::Locked || builtIn.state == LevelState::Open ||
                    builtIn.state == LevelState::Solved,
                "built-in state");
        require(i >= RowLength || builtIn.state != LevelState::Locked, "first row locked");
        require(std::memcmp(builtIn.code, game.builtInCodes[i], sizeof builtIn.code) == 0,
                "built-in code");
        require(custom.state == LevelState::Vacant || custom.state == LevelState::Open ||
                    custom.state == LevelState::Solved,
                "custom state");
        require(custom.state == LevelState::Vacant ? custom.code[0] == '\0'
                                                   : levelCodeTextIsValid(custom.code),
                "custom code");
        for (const LevelRecord* record : {&builtIn, &custom}) {
            require(record->solutionLength >= 0 && record->solutionLength <= MaxPathLength,
                    "solution length");
        }
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    resetGameState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadFromMemory(data, size);
    requireValidTable();

    static LevelRecord read[PageCount][LevelsPerPage];
    std::memcpy(read, game.levels, sizeof read);
    std::string text = tableText();
    require(loadFromMemory(text.data(), text.size()), "the game's own text read as damaged");
    require(std::memcmp(read, game.levels, sizeof read) == 0, "table changed by a round trip");
    require(tableText() == text, "text changed by a round trip");
    return 0;
}
