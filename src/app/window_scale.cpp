// The window scale for a desktop size.
#include "app/window_scale.h"

const int WindowWidth = 300, WindowHeight = 315;

int windowScaleFor(int desktopWidth, int desktopHeight) {
    int across = (desktopWidth * 3 / 4) / WindowWidth;
    int down = (desktopHeight * 3 / 4) / WindowHeight;
    int scale = across < down ? across : down;
    return scale < 1 ? 1 : scale;
}
