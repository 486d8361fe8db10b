// The sheets and sounds built into the program, in SheetId and SoundId order.
#pragma once

#include "app/game_state.h"

#include <cstddef>

struct EmbeddedFile {
    const unsigned char* bytes;
    std::size_t size;
};

extern const EmbeddedFile embeddedSheets[SheetCount];
extern const EmbeddedFile embeddedSounds[SoundCount];
