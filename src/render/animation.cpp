// The counters behind the play screen's pictures: they advance here, once a frame, and the
// drawing steps only read them.
#include "render/animation.h"

#include "app/game_state.h"
#include "audio/sound.h"
#include "render/primitives.h"

const int PlayDriftX = 1, PlayDriftY = 2; // counts per frame
const int DriftPeriod = 128;              // counts until the 32-pixel tile pattern repeats
// The arrows' pulse runs -49 .. 46 and starts over.
const int PulseLast = 46, PulsePeriod = 96;
const int BannerFadeStep = 8;
// The intro's timer counts 8 a frame: the group slides in and fades in up to 128, holds up to
// 832, then slides away and fades out over the last 16 frames; its sound starts at 64.
const int IntroStep = 8;
const int IntroFadeInEnd = 128, IntroHoldEnd = 832;
const int IntroSoundAt = 64;
const int IntroDimHeld = 127;
const int HeaderFadeOffset = 1665; // the header's alpha is 2t - 1665 while it slides in

static void drift(int* counter, int step) {
    *counter += step;
    if (*counter > DriftPeriod) {
        *counter -= DriftPeriod;
    }
}

void animatePlayScreen() {
    drift(&game.playScrollX, PlayDriftX);
    drift(&game.playScrollY, PlayDriftY);

    game.pathPulse += 1;
    if (game.pathPulse > PulseLast) {
        game.pathPulse -= PulsePeriod;
    }

    if (game.result == LevelResult::Pending) {
        game.bannerAlpha = 0;
    } else if (game.bannerAlpha < Opaque) {
        game.bannerAlpha += BannerFadeStep;
        if (game.bannerAlpha > Opaque) {
            game.bannerAlpha = Opaque;
        }
    }
}

void animateIntro() {
    int before = game.introTimer;
    if (before == IntroDone) {
        game.introDimAlpha = 0;
    } else {
        game.introDimAlpha = before <= IntroHoldEnd ? IntroDimHeld : IntroDone - 1 - before;
    }

    if (game.introTimer < IntroDone) {
        game.introTimer += IntroStep;
    }
    int t = game.introTimer;
    if (t == IntroSoundAt) {
        playSound(SoundId::Intro);
    }
    if (t < IntroFadeInEnd) {
        game.introSlide = IntroFadeInEnd - t;
        game.introAlpha = 2 * t;
    } else if (t <= IntroHoldEnd) {
        game.introSlide = 0;
        game.introAlpha = Opaque;
    } else {
        game.introSlide = IntroHoldEnd - t;
        game.introAlpha = 2 * (IntroDone - t);
    }

    // The header stands in the top bar of the play screen only while the panel is closed.
    if (game.screenMode != ScreenMode::Play || game.panelOpen) {
        return;
    }
    if (t <= IntroHoldEnd) {
        game.headerSlide = 0;
        game.headerAlpha = 0;
    } else {
        game.headerSlide = IntroHoldEnd - t;
        game.headerAlpha = 2 * t - HeaderFadeOffset;
    }
}
