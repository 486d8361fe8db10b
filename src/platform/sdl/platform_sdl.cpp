// The SDL edge's record of library handles, alive for the whole run.
#include "platform/sdl/platform_sdl.h"

#include <cstdlib>
#include <cstring>

SdlHandles sdl;

bool plainPathsChosen() {
    const char* plain = std::getenv("VELMORA_PLAIN");
    return plain && std::strcmp(plain, "1") == 0;
}
