// The per-frame list of requested sounds.
#include "audio/sound.h"

void playSound(SoundId id) {
    if (id < 0 || id >= SoundCount || game.soundRequestCount >= MaxSoundRequests) {
        return;
    }
    game.soundRequests[game.soundRequestCount++] = id;
}
