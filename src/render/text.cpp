// Glyph text from the font sheet and the typewriter tooltip along the bottom of the window.
#include "render/text.h"

#include "app/game_state.h"
#include "render/primitives.h"

#include <cstdio>
#include <cstring>

const int GlyphWidth = 8, GlyphHeight = 11;
const int GlyphAdvance = 7; // neighbouring glyphs share their outline column
const int FirstGlyph = '0', LastGlyph = 'Z';
const int TooltipCapacity = 255; // characters of the longest tooltip

void drawText(int x, int y, const char* text, bool highlighted) {
    int pen = x;
    for (const char* p = text; *p != '\0'; p++) {
        int ch = (signed char)*p;
        if (ch >= FirstGlyph && ch <= LastGlyph) {
            int drawn = blitSheet(FontSheet, GlyphWidth * (ch - FirstGlyph),
                                  highlighted ? GlyphHeight : 0, GlyphWidth, GlyphHeight, pen, y);
            if (drawn < 0) {
                std::fprintf(stderr, "BlitSurface error: %s\n",
                             game.platform.errorText ? game.platform.errorText() : "");
            }
        }
        pen += GlyphAdvance;
    }
}

void showTooltip(const char* text) {
    if (std::strncmp(text, game.tooltipText, TooltipCapacity) != 0) {
        std::snprintf(game.tooltipText, sizeof game.tooltipText, "%s", text);
        game.tooltipShown = 0;
    }
    char line[TooltipCapacity + 1] = {};
    for (int i = 0; i < TooltipCapacity && i < game.tooltipShown; i++) {
        line[i] = game.tooltipText[i];
    }
    if (game.tooltipShown < TooltipCapacity) {
        game.tooltipShown++;
    }
    darkenRect(0, 290, 300, 30, 128);
    drawText(10, 297, line, false);
}
