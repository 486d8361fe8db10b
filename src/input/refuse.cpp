// How long a refused action's outline stays, and where it goes.
#include "input/refuse.h"

// 18 frames: under 0.3 s at full speed.
const int RefusalFrames = 18;

void refuseAt(const Rect& rect) {
    game.refusedRect = rect;
    game.refusalFrames = RefusalFrames;
}

void animateRefusal() {
    if (game.refusalFrames > 0) {
        game.refusalFrames--;
    }
}
