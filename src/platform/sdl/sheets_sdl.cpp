// The window and the sprite sheets: decoded from the embedded BMP files, colour-keyed on
// pure green, drawn with the library's blits. The sheets keep their 8-bit format; each blit
// converts to the 16-bit screen as it draws.
#include "app/game_state.h"
#include "app/platform.h"
#include "input/screen_rects.h"
#include "platform/sdl/embedded_media.h"
#include "platform/sdl/platform_sdl.h"
#include "render/draw_list.h"
#include "render/primitives.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const int WindowBitsPerPixel = 16;
const int KeyRed = 0, KeyGreen = 255, KeyBlue = 0; // pure green is transparent on every sheet

static SDL_Surface* decodeSheet(int id) {
    const EmbeddedFile& file = embeddedSheets[id];
    // Closing the reader does not release the bytes, which belong to the program image.
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes, (int)file.size);
    SDL_Surface* sheet = SDL_LoadBMP_RW(source, 1);
    if (!sheet) {
        std::fprintf(stderr, "failed to decode sheet %d: %s\n", id, SDL_GetError());
        return nullptr;
    }
    SDL_SetColorKey(sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                    SDL_MapRGB(sheet->format, KeyRed, KeyGreen, KeyBlue));
    return sheet;
}

// Whether anything was drawn on the screen since it was last handed over: a frame that drew
// nothing (its list was the last frame's) is not compared with the one handed over.
static bool screenDrawn = true;

void noteScreenDrawn() {
    screenDrawn = true;
}

// The whole screen to pixel value 0. The library's fill of this surface runs about ten times
// slower than clearing its memory, and it is the costliest step of drawing a frame.
static void fillScreen() {
    screenDrawn = true;
    if (sdl.plain || SDL_LockSurface(sdl.screen) != 0) {
        SDL_FillRect(sdl.screen, nullptr, 0);
        return;
    }
    std::memset(sdl.screen->pixels, 0, (size_t)sdl.screen->pitch * (size_t)sdl.screen->h);
    SDL_UnlockSurface(sdl.screen);
}

static void clearRows(int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, sdl.screen->h);
    if (top >= bottom) {
        return;
    }
    screenDrawn = true;
    if (sdl.plain || SDL_LockSurface(sdl.screen) != 0) {
        SDL_Rect rows = {0, (Sint16)top, (Uint16)sdl.screen->w, (Uint16)(bottom - top)};
        SDL_FillRect(sdl.screen, &rows, 0);
        return;
    }
    std::memset((Uint8*)sdl.screen->pixels + (size_t)sdl.screen->pitch * top, 0,
                (size_t)sdl.screen->pitch * (size_t)(bottom - top));
    SDL_UnlockSurface(sdl.screen);
}

static void clipRows(int top, int bottom) {
    SDL_Rect rows = {0, (Sint16)top, (Uint16)sdl.screen->w, (Uint16)(bottom - top)};
    SDL_SetClipRect(sdl.screen, &rows);
}

static int blit(int sheet, int sx, int sy, int w, int h, int dx, int dy) {
    SDL_Rect source = {(Sint16)sx, (Sint16)sy, (Uint16)w, (Uint16)h};
    SDL_Rect target = {(Sint16)dx, (Sint16)dy, 0, 0};
    int result = 0;
    screenDrawn = true;
    if (!sdl.plain && (drawnFromOpaqueCopy(sheet, &source, &target, &result) ||
                       drawnTranslucent(sheet, &source, &target, &result))) {
        return result;
    }
    return SDL_UpperBlit(sdl.sheets[sheet], &source, sdl.screen, &target);
}

static bool blitAcross(int sheet, int sx, int sy, int w, int h, int dx, int dy, int across) {
    if (!drawnAcrossFromOpaqueCopy(sheet, sx, sy, w, h, dx, dy, across)) {
        return false;
    }
    screenDrawn = true;
    return true;
}

// An 8-bit colour-keyed sheet with SDL_SRCALPHA set at alpha 255 does not blit at all with
// this SDL, so opaque means the alpha flag cleared.
static void setAlpha(int sheet, int alpha) {
    SDL_Surface* surface = sdl.sheets[sheet];
    if (!surface) {
        return;
    }
    if (alpha >= Opaque) {
        SDL_SetAlpha(surface, 0, Opaque);
    } else {
        SDL_SetAlpha(surface, SDL_SRCALPHA | SDL_RLEACCEL, (Uint8)(alpha < 0 ? 0 : alpha));
    }
}

static void darken(int x, int y, int w, int h, int alpha) {
    screenDrawn = true;
    darkenScreenRect(x, y, w, h, alpha);
}

static const char* errorText() {
    return SDL_GetError();
}

void loadSheets() {
    sdl.plain = plainPathsChosen();
    // The icon is set before the window opens, or the window system ignores it; its green
    // key is the icon's transparent area.
    const int icon = sheetIndex(SheetId::WindowIcon);
    sdl.sheets[icon] = decodeSheet(icon);
    if (sdl.sheets[icon]) {
        SDL_WM_SetIcon(sdl.sheets[icon], nullptr);
    }
    sdl.screen = SDL_SetVideoMode(WindowWidth, WindowHeight, WindowBitsPerPixel, 0);
    if (!sdl.screen) {
        std::fprintf(stderr, "failed to open the window: %s\n", SDL_GetError());
        SDL_Quit();
        std::exit(1);
    }
    for (int sheet = sheetIndex(SheetId::FontSheet); sheet < SheetCount; sheet++) {
        sdl.sheets[sheet] = decodeSheet(sheet);
    }
    if (!sdl.plain) {
        openWindowPresenter();
    }
    watchWindowEvents();
    forgetDrawnFrame();
    makeOpaqueCopies();
    noteTranslucentColours();
    game.platform.fillScreen = fillScreen;
    game.platform.clearRows = clearRows;
    game.platform.clipRows = clipRows;
    game.platform.blit = blit;
    game.platform.blitAcross = sdl.plain ? nullptr : blitAcross;
    game.platform.setSheetAlpha = setAlpha;
    game.platform.rectOpaque = sdl.plain ? nullptr : sheetRectOpaque;
    game.platform.darkenRect = darken;
    game.platform.errorText = errorText;
    game.platform.drawEveryFrame = sdl.plain;
}

// Handing a frame to the window costs more than drawing it (the media library converts and
// copies the whole surface), and every screen drifts only one pixel every second frame, so a
// frame that came out exactly like the one before is not handed over again. The window is
// never left behind for long all the same: a frame is handed over whenever the window system
// says the window was uncovered, and at least once every RefreshFrames frames.
const int RefreshFrames = 60;
static uint8_t presentedPixels[WindowHeight * WindowWidth * 2];
static bool presentedOnce = false;
static bool exposed = false;
static int framesSincePresent = 0;

void windowExposed() {
    exposed = true;
}

bool frameToPresent() {
    if (!sdl.screen) {
        return false;
    }
    size_t size = (size_t)sdl.screen->pitch * (size_t)sdl.screen->h;
    bool whole = !presentedOnce || exposed || framesSincePresent + 1 >= RefreshFrames;
    if (whole || (screenDrawn && (size > sizeof presentedPixels ||
                                  std::memcmp(presentedPixels, sdl.screen->pixels, size) != 0))) {
        return true;
    }
    screenDrawn = false; // drawn, but as the frame handed over
    framesSincePresent++;
    return false;
}

bool presentScreen() {
    if (!sdl.screen) {
        return false;
    }
    size_t size = (size_t)sdl.screen->pitch * (size_t)sdl.screen->h;
    const uint8_t* pixels = static_cast<const uint8_t*>(sdl.screen->pixels);
    framesSincePresent++;
    bool whole = !presentedOnce || exposed || framesSincePresent >= RefreshFrames || sdl.plain;
    bool drawn = screenDrawn;
    screenDrawn = false;
    if (!drawn && !whole) {
        return false; // the screen is the frame handed over last
    }
    if (windowPresenterOpen()) {
        // The presenter compares row by row as it converts, and keeps what it handed over.
        int changedRows = presentToWindow(reinterpret_cast<const uint16_t*>(pixels),
                                          reinterpret_cast<uint16_t*>(presentedPixels), whole);
        presentedOnce = true;
        if (changedRows == 0 && !whole) {
            return false;
        }
    } else if (size <= sizeof presentedPixels) {
        bool same = presentedOnce && std::memcmp(presentedPixels, pixels, size) == 0;
        if (same && !whole) {
            return false;
        }
        std::memcpy(presentedPixels, pixels, size);
        presentedOnce = true;
        SDL_Flip(sdl.screen);
    } else {
        SDL_Flip(sdl.screen);
    }
    exposed = false;
    framesSincePresent = 0;
    return true;
}
