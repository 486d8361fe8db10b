// The sound effects over SDL_mixer: opened once from the embedded WAV files and played
// fire-and-forget, each play on a channel of its own so that overlapping plays of one effect
// never cut each other off.
#include "app/game_state.h"
#include "app/platform.h"
#include "platform/sdl/embedded_media.h"
#include "platform/sdl/platform_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

// Words of the load-failure lines, by SoundId.
static const char* const soundNames[SoundCount] = {
#define SOUND(id, file) #file,
#include "audio/sound_list.h"
#undef SOUND
};

// Enough for every sound of several busy frames at once.
const int MixerChannels = 32;
// The effects' own format: mono 22050 Hz; 512 samples a callback, about 23 ms.
const int MixerRate = 22050, MixerMono = 1, MixerChunkSamples = 512;

// Mixing silence still costs the audio thread its time, and a paused device's thread still
// wakes for every buffer of silence. While no effect plays, the game holds the mixer's lock
// instead: the thread waits on it without waking until the lock is let go, as the next
// effect starts. The lock is the library's own and counts its holds, so the mixer's calls
// from this thread go on as usual, and it is let go before the device is closed, which waits
// for the thread.
static bool mixerHeld = false;
// The device runs on for a second of silence after the last effect ends: its last buffers
// reach the speaker, and effects close together do not stop and start it.
const int SilentFramesBeforeHold = 60;
static int silentFrames = 0;

// There is no inaudible warm-up play: the mixer's chunk volume also changes playbacks already
// running, so playing every effect at volume 0 and then raising it would sound all ten at
// start-up. The first real play of an effect starts as quickly without one.
void loadSounds() {
    sdl.plain = plainPathsChosen();
    sdl.audioOpen = Mix_OpenAudio(MixerRate, AUDIO_S16SYS, MixerMono, MixerChunkSamples) == 0;
    mixerHeld = false;
    silentFrames = 0;
    if (!sdl.audioOpen) {
        std::fprintf(stderr, "failed to init audiere \n");
    } else {
        Mix_AllocateChannels(MixerChannels);
    }
    for (int id = 0; id < SoundCount; id++) {
        sdl.soundChunks[id] = nullptr;
        if (sdl.audioOpen) {
            SDL_RWops* source =
                SDL_RWFromConstMem(embeddedSounds[id].bytes, (int)embeddedSounds[id].size);
            sdl.soundChunks[id] = Mix_LoadWAV_RW(source, 1);
        }
        if (!sdl.soundChunks[id]) {
            std::fprintf(stderr, "failed to load %s wav\n", soundNames[id]);
        }
    }
}

void playRequestedSounds() {
    if (!sdl.audioOpen) {
        return;
    }
    int requests = game.muted ? 0 : game.soundRequestCount;
    if (mixerHeld && requests == 0) {
        return; // nothing plays, nothing starts
    }
    if (game.muted) {
        // Muting silences what is still playing too, not only what comes next.
        Mix_HaltChannel(-1);
    }
    for (int i = 0; i < requests; i++) {
        Mix_Chunk* chunk = sdl.soundChunks[static_cast<int>(game.soundRequests[i])];
        if (chunk) {
            Mix_PlayChannel(-1, chunk, 0);
        }
    }
    // Let go only once the effects are started, so the first buffer mixed holds them.
    if (mixerHeld && requests > 0) {
        SDL_UnlockAudio();
        mixerHeld = false;
    }
    bool silent = requests == 0 && Mix_Playing(-1) == 0;
    if (!silent) {
        silentFrames = 0;
    } else if (silentFrames < SilentFramesBeforeHold) {
        silentFrames++;
    }
    if (!mixerHeld && !sdl.plain && silentFrames >= SilentFramesBeforeHold) {
        SDL_LockAudio();
        mixerHeld = true;
    }
}

void releaseSounds() {
    for (int id = SoundCount - 1; id >= 0; id--) {
        if (sdl.soundChunks[id]) {
            Mix_FreeChunk(sdl.soundChunks[id]);
            sdl.soundChunks[id] = nullptr;
        }
    }
    if (mixerHeld) {
        SDL_UnlockAudio();
        mixerHeld = false;
    }
    if (sdl.audioOpen) {
        Mix_CloseAudio();
        sdl.audioOpen = false;
    }
}
