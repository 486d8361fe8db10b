// Recording a frame's drawing and handing it to the platform. Most frames of an idle screen
// draw what the frame before drew (the backdrops drift one pixel every second frame), and
// drawing is most of what a frame costs, so such a frame is not drawn again.
#include "render/draw_list.h"

#include <cstdio>
#include <cstring>

static DrawList& recordedList() {
    return game.drawLists[game.drawListNow];
}

static const DrawList& shownList() {
    return game.drawLists[1 - game.drawListNow];
}

// The platform is told a sheet's alpha only when a blit needs another one than it has.
static void useAlpha(int sheet, int alpha) {
    if (game.platformAlpha[sheet] != alpha && game.platform.setSheetAlpha) {
        game.platform.setSheetAlpha(sheet, alpha);
    }
    game.platformAlpha[sheet] = alpha;
}

// One step to the platform; false for a refused blit.
static bool draw(const DrawCommand& c) {
    switch (c.kind) {
    case FillDraw:
        if (game.platform.fillScreen) {
            game.platform.fillScreen();
        }
        return true;
    case DarkenDraw:
        if (game.platform.darkenRect) {
            game.platform.darkenRect(c.sx, c.sy, c.w, c.h, c.alpha);
        }
        return true;
    default:
        if (!game.platform.blit) {
            return true;
        }
        useAlpha(c.sheet, c.alpha);
        if (game.platform.blit(c.sheet, c.sx, c.sy, c.w, c.h, c.dx, c.dy) >= 0) {
            return true;
        }
        if (c.reported) {
            std::fprintf(stderr, "BlitSurface error: %s\n",
                         game.platform.errorText ? game.platform.errorText() : "");
        }
        return false;
    }
}

// Recorded while a frame is drawn, drawn at once otherwise (and when the list is full).
static bool add(const DrawCommand& c) {
    if (!game.recordingFrame) {
        return draw(c);
    }
    DrawList& list = recordedList();
    if (list.overflowed || list.count == MaxDrawCommands) {
        if (!list.overflowed) { // what was recorded goes first, in order
            list.overflowed = true;
            for (int i = 0; i < list.count; i++) {
                draw(list.commands[i]);
            }
        }
        return draw(c);
    }
    list.commands[list.count++] = c;
    return true;
}

void beginFrameDrawing() {
    DrawList& list = recordedList();
    list.count = 0;
    list.overflowed = false;
    game.recordingFrame = true;
}

static bool sameLists(const DrawList& a, const DrawList& b) {
    return a.count == b.count &&
           std::memcmp(a.commands, b.commands, (size_t)a.count * sizeof a.commands[0]) == 0;
}

bool endFrameDrawing() {
    game.recordingFrame = false;
    DrawList& list = recordedList();
    // Only a list that starts by clearing the screen, on a platform that clears it, decides
    // the whole picture: anything else is drawn over what the screen held before.
    bool whole = !list.overflowed && list.count > 0 && list.commands[0].kind == FillDraw &&
                 game.platform.fillScreen;
    bool drawn = true;
    if (whole && game.shownListWhole && sameLists(list, shownList())) {
        drawn = false;
    } else if (!list.overflowed) {
        for (int i = 0; i < list.count; i++) {
            whole = draw(list.commands[i]) && whole;
        }
    }
    // The platform ends the frame with the alphas drawing set last, as if told each time.
    for (int sheet = 0; sheet < SheetCount; sheet++) {
        useAlpha(sheet, game.sheetAlpha[sheet]);
    }
    if (drawn) {
        game.shownListWhole = whole;
        game.drawListNow = 1 - game.drawListNow;
    }
    return drawn;
}

void forgetDrawnFrame() {
    game.shownListWhole = false;
}

Result drawBlit(SheetId sheet, int sx, int sy, int w, int h, int dx, int dy, bool reported) {
    DrawCommand c = {BlitDraw, sheet, game.sheetAlpha[sheet], sx, sy, w, h, dx, dy, reported};
    return add(c) ? Done : Refused;
}

void drawFill() {
    add({FillDraw, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

void drawDarken(int x, int y, int w, int h, int alpha) {
    add({DarkenDraw, 0, alpha, x, y, w, h, 0, 0, 0});
}

void drawSheetAlpha(SheetId sheet, int alpha) {
    game.sheetAlpha[sheet] = alpha;
    if (!game.recordingFrame) {
        useAlpha(sheet, alpha);
    }
}
