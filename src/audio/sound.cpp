// The per-frame list of requested sounds.
#include "audio/sound.h"

void playSound(SoundId id) {
    int index = static_cast<int>(id);
    if (index < 0 || index >= SoundCount || game.soundRequestCount >= MaxSoundRequests) {
        return;
    }
    game.soundRequests[game.soundRequestCount++] = id;
}
