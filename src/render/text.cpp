// Glyph text from the font sheet and the typewriter tooltip along the bottom of the window.
#include "render/text.h"

#include "app/game_state.h"
#include "input/screen_rects.h"
#include "render/primitives.h"

#include <cstdio>
#include <cstring>

const int GlyphAdvance = 7; // neighbouring glyphs share their outline column
const int FirstGlyph = '0', LastGlyph = 'Z';
const int TooltipCapacity = 255; // characters of the longest tooltip

void drawText(int x, int y, const char* text, bool highlighted) {
    int pen = x;
    for (const char* p = text; *p != '\0'; p++) {
        int ch = (signed char)*p;
        if (ch >= FirstGlyph && ch <= LastGlyph) {
            const Picture& glyph =
                highlighted ? FontGlyphHi[ch - FirstGlyph] : FontGlyph[ch - FirstGlyph];
            drawPictureReported(glyph, {pen, y});
        }
        pen += GlyphAdvance;
    }
}

void advanceTooltip(const char* text) {
    if (std::strncmp(text, game.tooltipText, TooltipCapacity) != 0) {
        std::snprintf(game.tooltipText, sizeof game.tooltipText, "%s", text);
        game.tooltipShown = 0;
    }
    // The count is raised after this frame's line is taken: a new text shows nothing at first.
    game.tooltipOn = true;
    game.tooltipLength = game.tooltipShown;
    if (game.tooltipShown < TooltipCapacity) {
        game.tooltipShown++;
    }
}

void hideTooltip() {
    game.tooltipOn = false;
}

void drawTooltip() {
    drawTooltipAt(TooltipStrip.x, TooltipText.x);
}

void drawTooltipAt(int stripX, int textX) {
    if (!game.tooltipOn) {
        return;
    }
    char line[TooltipCapacity + 1] = {};
    for (int i = 0; i < TooltipCapacity && i < game.tooltipLength; i++) {
        line[i] = game.tooltipText[i];
    }
    Rect strip = TooltipStrip;
    strip.w -= stripX - TooltipStrip.x;
    strip.x = stripX;
    darkenRect(strip, HalfAlpha);
    drawText(textX, TooltipText.y, line, false);
}
