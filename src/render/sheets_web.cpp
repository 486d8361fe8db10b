// The page's canvas and the sprite sheets in the browser: decoded from the embedded BMP files,
// colour-keyed on pure green and drawn with the emulation's blits, which draw straight onto
// the canvas. Sheets come out of the decoder with 32 bits a pixel, so the key is the sheet's
// own value for green, as SDL_MapRGB gives it. Translucent pictures and darkened rectangles
// are blended as the desktop blends them (webBlendOnScreen), not by the canvas, whose 8-bit
// channels would round differently.
#include "app/game_state.h"
#include "app/platform.h"
#include "app/platform_sdl.h"
#include "render/embedded_media.h"
#include "render/primitives.h"
#include "render/sheet_rects.h"

#include <SDL.h>

#include <cstdio>

extern "C" {
void webReduceToScreenDepth(SDL_Surface* surface);
void webBlendOnScreen(SDL_Surface* sheet, SDL_Surface* screen, int sx, int sy, int w, int h, int dx,
                      int dy, int alpha);
}

// Each sheet's alpha, as the draw list last set it.
static int sheetAlpha[SheetCount];

static SDL_Surface* decodeSheet(int id) {
    const EmbeddedFile& file = embeddedSheets[id];
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes, (int)file.size);
    SDL_Surface* sheet = SDL_LoadBMP_RW(source, 1);
    if (!sheet) {
        std::fprintf(stderr, "failed to decode sheet %d: %s\n", id, SDL_GetError());
        return nullptr;
    }
    webReduceToScreenDepth(sheet);
    SDL_SetColorKey(sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(sheet->format, 0, 255, 0));
    return sheet;
}

// A fill of the canvas; locking the screen would copy the whole canvas out and back.
static void fillScreen() {
    SDL_FillRect(sdl.screen, nullptr, SDL_MapRGB(sdl.screen->format, 0, 0, 0));
}

static int blit(int sheet, int sx, int sy, int w, int h, int dx, int dy) {
    if (!sdl.sheets[sheet]) {
        return -1;
    }
    if (sheetAlpha[sheet] < Opaque) {
        webBlendOnScreen(sdl.sheets[sheet], sdl.screen, sx, sy, w, h, dx, dy, sheetAlpha[sheet]);
        return 0;
    }
    SDL_Rect source = {(Sint16)sx, (Sint16)sy, (Uint16)w, (Uint16)h};
    SDL_Rect target = {(Sint16)dx, (Sint16)dy, 0, 0};
    return SDL_UpperBlit(sdl.sheets[sheet], &source, sdl.screen, &target);
}

static void setAlpha(int sheet, int alpha) {
    sheetAlpha[sheet] = alpha < 0 ? 0 : alpha > Opaque ? Opaque : alpha;
}

// Black over the rectangle at alpha, as the desktop darkens it (nothing at all when opaque).
static void darken(int x, int y, int w, int h, int alpha) {
    if (alpha > 0 && alpha < Opaque) {
        webBlendOnScreen(nullptr, sdl.screen, 0, 0, w, h, x, y, alpha);
    }
}

static const char* errorText() {
    return SDL_GetError();
}

void loadSheets() {
    for (int& alpha : sheetAlpha) {
        alpha = Opaque;
    }
    sdl.sheets[WindowIcon] = decodeSheet(WindowIcon);
    if (sdl.sheets[WindowIcon]) {
        SDL_WM_SetIcon(sdl.sheets[WindowIcon], nullptr);
    }
    sdl.screen = SDL_SetVideoMode(300, 315, 16, 0);
    if (!sdl.screen) {
        std::fprintf(stderr, "failed to open the window: %s\n", SDL_GetError());
        return;
    }
    for (int sheet = FontSheet; sheet < SheetCount; sheet++) {
        sdl.sheets[sheet] = decodeSheet(sheet);
    }
    game.platform.fillScreen = fillScreen;
    game.platform.blit = blit;
    game.platform.setSheetAlpha = setAlpha;
    game.platform.darkenRect = darken;
    game.platform.errorText = errorText;
}
