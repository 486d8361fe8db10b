// The window and the sprite sheets: decoded from the embedded BMP files, colour-keyed on
// pure green, drawn with the library's blits. The sheets keep their 8-bit format; each blit
// converts to the 16-bit screen as it draws.
#include "app/game_state.h"
#include "app/platform.h"
#include "render/embedded_media.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

static SDL_Surface* decodeSheet(int id) {
    const EmbeddedFile& file = embeddedSheets[id];
    // Closing the reader does not release the bytes, which belong to the program image.
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes, (int)file.size);
    SDL_Surface* sheet = SDL_LoadBMP_RW(source, 1);
    if (!sheet) {
        std::fprintf(stderr, "failed to decode sheet %d: %s\n", id, SDL_GetError());
        return nullptr;
    }
    SDL_SetColorKey(sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(sheet->format, 0, 255, 0));
    return sheet;
}

// The whole screen to pixel value 0. The library's fill of this surface runs about ten times
// slower than clearing its memory. The C library clears with a string instruction that
// repeats once a byte; 16-byte stores do the same in a sixteenth of the instructions.
static void fillScreen() {
    if (SDL_LockSurface(game.screen) != 0) {
        SDL_FillRect(game.screen, nullptr, 0);
        return;
    }
    size_t size = (size_t)game.screen->pitch * (size_t)game.screen->h;
#if defined(__SSE2__)
    uint8_t* pixels = static_cast<uint8_t*>(game.screen->pixels);
    size_t wide = size / 16 * 16;
    for (size_t i = 0; i < wide; i += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_setzero_si128());
    }
    std::memset(pixels + wide, 0, size - wide);
#else
    std::memset(game.screen->pixels, 0, size);
#endif
    SDL_UnlockSurface(game.screen);
}

static int blit(int sheet, int sx, int sy, int w, int h, int dx, int dy) {
    SDL_Rect source = {(Sint16)sx, (Sint16)sy, (Uint16)w, (Uint16)h};
    SDL_Rect target = {(Sint16)dx, (Sint16)dy, 0, 0};
    int result = 0;
    if (drawnFromOpaqueCopy(sheet, &source, &target, &result) ||
        drawnTranslucent(sheet, &source, &target, &result)) {
        return result;
    }
    return SDL_UpperBlit(game.sheets[sheet], &source, game.screen, &target);
}

// An 8-bit colour-keyed sheet with SDL_SRCALPHA set at alpha 255 does not blit at all with
// this SDL, so opaque means the alpha flag cleared.
static void setAlpha(int sheet, int alpha) {
    SDL_Surface* surface = game.sheets[sheet];
    if (!surface) {
        return;
    }
    if (alpha >= 255) {
        SDL_SetAlpha(surface, 0, 255);
    } else {
        SDL_SetAlpha(surface, SDL_SRCALPHA | SDL_RLEACCEL, (Uint8)(alpha < 0 ? 0 : alpha));
    }
}

static const char* errorText() {
    return SDL_GetError();
}

void loadSheets() {
    // The icon is set before the window opens, or the window system ignores it; its green
    // key is the icon's transparent area.
    game.sheets[WindowIcon] = decodeSheet(WindowIcon);
    if (game.sheets[WindowIcon]) {
        SDL_WM_SetIcon(game.sheets[WindowIcon], nullptr);
    }
    game.screen = SDL_SetVideoMode(300, 315, 16, 0);
    if (!game.screen) {
        std::fprintf(stderr, "failed to open the window: %s\n", SDL_GetError());
        SDL_Quit();
        std::exit(1);
    }
    for (int sheet = FontSheet; sheet < SheetCount; sheet++) {
        game.sheets[sheet] = decodeSheet(sheet);
    }
    makeOpaqueCopies();
    noteTranslucentColours();
    game.platform.fillScreen = fillScreen;
    game.platform.blit = blit;
    game.platform.setSheetAlpha = setAlpha;
    game.platform.darkenRect = darkenScreenRect;
    game.platform.errorText = errorText;
}

// Handing a frame to the window costs more than drawing it (the media library converts and
// copies the whole surface), and every screen drifts only one pixel every second frame, so a
// frame that came out exactly like the one before is not handed over again. The window is
// never left behind for long all the same: a frame is handed over whenever the window system
// says the window was uncovered, and at least once every RefreshFrames frames.
const int RefreshFrames = 60;
static uint8_t presentedPixels[315 * 300 * 2];
static bool presentedOnce = false;
static bool exposed = false;
static int framesSincePresent = 0;

void windowExposed() {
    exposed = true;
}

bool presentScreen() {
    if (!game.screen) {
        return false;
    }
    size_t size = (size_t)game.screen->pitch * (size_t)game.screen->h;
    const uint8_t* pixels = static_cast<const uint8_t*>(game.screen->pixels);
    framesSincePresent++;
    if (size <= sizeof presentedPixels) {
        bool same = presentedOnce && std::memcmp(presentedPixels, pixels, size) == 0;
        if (same && !exposed && framesSincePresent < RefreshFrames) {
            return false;
        }
        if (!same) {
            std::memcpy(presentedPixels, pixels, size);
        }
        presentedOnce = true;
    }
    exposed = false;
    framesSincePresent = 0;
    SDL_Flip(game.screen);
    return true;
}
