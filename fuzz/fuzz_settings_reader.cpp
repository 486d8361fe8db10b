// Any bytes as the settings file: the reader takes exactly the two texts a save writes and
// nothing else, leaves the defaults for anything it refuses, and what it takes forms again into
// the same bytes.
#include "app/game_state.h"
#include "settings/settings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "settings reader: %s\n", what);
        std::abort();
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    resetGameState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game.muted = 1; // whatever came before, a refused text must leave the defaults
    const char* text = reinterpret_cast<const char*>(data);
    bool taken = parseSettings(text, size);
    char formed[64];
    int length = formatSettings(formed, sizeof formed);
    require(length > 0 && length < (int)sizeof formed, "the settings text does not fit");
    if (taken) {
        require((size_t)length == size && std::memcmp(formed, text, size) == 0,
                "a text that is not a saved one was taken");
    } else {
        require(game.muted == 0, "a refused text did not leave the defaults");
    }
    return 0;
}
