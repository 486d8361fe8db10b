#include "render/play_screen.h"

#include "app/game_state.h"
#include "audio/sound.h"

void drawPlayBackdrop() {}
void drawGrid() {}
void drawGridTrim() {}
void drawIntroDim() {}
void drawDecorations() {}
void drawPathOverlay() {}
void drawPlayButtons() {}
void drawResultBanner() {}

void drawIntroLayer() {
    if (game.introTimer < IntroDone) {
        game.introTimer += 8;
    }
    if (game.introTimer == 64) {
        playSound(Intro);
    }
}
