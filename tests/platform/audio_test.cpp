// The sound effects: the embedded WAV files, the mixer layer over the dummy audio driver, and
// the failure lines when no device opens.
#include "app/platform.h"
#include "audio/sound.h"
#include "platform/sdl/embedded_media.h"
#include "platform/sdl/platform_sdl.h"
#include "support/test_support.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

static unsigned readLittle(const unsigned char* bytes, int count) {
    unsigned value = 0;
    for (int i = count - 1; i >= 0; i--) {
        value = value << 8 | bytes[i];
    }
    return value;
}

TEST(SoundFiles, EveryEffectIsMono22050Hz16BitOfItsLength) {
    const double seconds[SoundCount] = {0.72, 0.96, 0.56, 0.42, 0.83, 0.23, 0.05, 0.04, 1.32, 2.03};
    for (int id = 0; id < SoundCount; id++) {
        SCOPED_TRACE(id);
        const unsigned char* file = embeddedSounds[id].bytes;
        const std::size_t size = embeddedSounds[id].size;
        ASSERT_GE(size, 44u);
        EXPECT_EQ(std::memcmp(file, "RIFF", 4), 0);
        EXPECT_EQ(readLittle(file + 4, 4), size - 8);
        EXPECT_EQ(std::memcmp(file + 8, "WAVE", 4), 0);
        bool format = false;
        unsigned dataBytes = 0;
        for (std::size_t at = 12; at + 8 <= size;) {
            const unsigned char* chunk = file + at;
            unsigned length = readLittle(chunk + 4, 4);
            ASSERT_LE(at + 8 + length, size);
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                format = true;
                EXPECT_EQ(length, 16u);
                EXPECT_EQ(readLittle(chunk + 8, 2), 1u);      // PCM
                EXPECT_EQ(readLittle(chunk + 10, 2), 1u);     // mono
                EXPECT_EQ(readLittle(chunk + 12, 4), 22050u); // samples per second
                EXPECT_EQ(readLittle(chunk + 16, 4), 44100u); // bytes per second
                EXPECT_EQ(readLittle(chunk + 20, 2), 2u);     // block align
                EXPECT_EQ(readLittle(chunk + 22, 2), 16u);    // bits per sample
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                dataBytes = length;
            }
            at += 8 + length + (length & 1);
        }
        EXPECT_TRUE(format);
        EXPECT_NEAR(dataBytes / 2 / 22050.0, seconds[id], seconds[id] / 10);
    }
}

// Each test opens the effects itself over the dummy driver, which needs no sound card, and
// leaves the mixer closed; the audio subsystem is shut as well, so that the next open reads
// SDL_AUDIODRIVER afresh.
static void openSounds() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    loadSounds();
}

static void closeSounds() {
    releaseSounds();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(Mixer, OpensEveryEffectQuietlyAndPlaysOverlappingRequests) {
    freshGame();
    testing::internal::CaptureStderr();
    openSounds();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(sdl.audioOpen);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 1);
    for (int id = 0; id < SoundCount; id++) {
        EXPECT_NE(sdl.soundChunks[id], nullptr) << id;
    }

    // Requests of one frame and of the next all sound at once, none cutting another off.
    playSound(SoundId::Intro);
    playSound(SoundId::Intro);
    playRequestedSounds();
    game.soundRequestCount = 0;
    playSound(SoundId::Intro);
    playSound(SoundId::Failed);
    playRequestedSounds();
    EXPECT_EQ(Mix_Playing(-1), 4);
    Mix_HaltChannel(-1);
    closeSounds();
}

// Buffers the audio thread has mixed, counted where it mixes them.
static std::atomic<int> mixedBuffers{0};

static void countBuffer(void*, Uint8*, int) {
    mixedBuffers++;
}

// Silent frames of the loop: no request, each one handed to the mixer layer.
static void silentFrames(int count) {
    for (int i = 0; i < count; i++) {
        game.soundRequestCount = 0;
        playRequestedSounds();
    }
}

static int buffersMixedWithin(int milliseconds) {
    int before = mixedBuffers;
    SDL_Delay(milliseconds);
    return mixedBuffers - before;
}

TEST(Mixer, TheAudioThreadRestsAfterASecondOfSilenceAndWakesForTheNextEffect) {
    freshGame();
    openSounds();
    ASSERT_TRUE(sdl.audioOpen);
    Mix_SetPostMix(countBuffer, nullptr);
    silentFrames(59);
    EXPECT_GT(buffersMixedWithin(150), 0); // a second of silence is still mixed
    silentFrames(1);
    buffersMixedWithin(50); // a buffer begun before the hold may still end
    EXPECT_EQ(buffersMixedWithin(200), 0);

    // The next effect is mixed at once, and played to its end.
    playSound(SoundId::Select);
    playRequestedSounds();
    EXPECT_GT(buffersMixedWithin(100), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    silentFrames(10); // the frames after it: the device still runs
    EXPECT_GT(buffersMixedWithin(100), 0);

    // Muted, the device rests as well; closing it while it rests does not wait for ever.
    game.muted = 1;
    playSound(SoundId::Intro);
    silentFrames(60);
    buffersMixedWithin(50);
    EXPECT_EQ(buffersMixedWithin(200), 0);
    Mix_SetPostMix(nullptr, nullptr);
    closeSounds();
}

TEST(Mixer, AMissingEffectIsSilentAndSaysNothing) {
    freshGame();
    openSounds();
    ASSERT_TRUE(sdl.audioOpen);
    Mix_Chunk* flip = sdl.soundChunks[static_cast<int>(SoundId::Flip)];
    sdl.soundChunks[static_cast<int>(SoundId::Flip)] = nullptr;
    testing::internal::CaptureStderr();
    playSound(SoundId::Flip);
    playRequestedSounds();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Mix_Playing(-1), 0);
    sdl.soundChunks[static_cast<int>(SoundId::Flip)] = flip;
    closeSounds();
}

TEST(Mixer, WithoutADeviceEveryLineIsWrittenAndTheGameGoesOn) {
    freshGame();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    testing::internal::CaptureStderr();
    loadSounds();
    std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines, "failed to init audiere \n"
                     "failed to load start wav\n"
                     "failed to load byebye wav\n"
                     "failed to load flip wav\n"
                     "failed to load explo1 wav\n"
                     "failed to load levcomplete wav\n"
                     "failed to load firstclick wav\n"
                     "failed to load secondclick wav\n"
                     "failed to load select wav\n"
                     "failed to load failed wav\n"
                     "failed to load intro wav\n");
    EXPECT_FALSE(sdl.audioOpen);

    // The game plays on in silence.
    testing::internal::CaptureStderr();
    playSound(SoundId::Start);
    playRequestedSounds();
    frames(3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    closeSounds();
}
