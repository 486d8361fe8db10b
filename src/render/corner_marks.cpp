// The mute and slow-motion marks in the window's top right corner.
#include "render/corner_marks.h"

#include "app/game_state.h"
#include "input/screen_rects.h"
#include "render/primitives.h"
#include "render/sheet_rects.h"

void drawCornerMarks() {
    if (game.muted) {
        drawPicture(UiMuteMark, MuteMarkAt);
    }
    if (game.slowMotion) {
        drawPicture(UiSlowMark, SlowMarkAt);
    }
}
