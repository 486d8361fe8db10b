// The page's canvas and the sprite sheets in the browser. The frames are drawn as the desktop
// draws them, into a 300 x 315 screen of 16-bit RGB565 pixels in the program's memory: the
// sheets are decoded from the embedded BMP files once, into the screen's format with their
// key (pure green) and their own colours for blending; opaque pictures are copied past their
// key pixels, translucent ones and darkened rectangles blended with the desktop's integers.
// The draw list redraws only the rows that changed, and the present hands the canvas only the
// rows that differ from the frame it holds, in one putImageData, and nothing at all when none
// do. (The emulated library would draw blit by blit on the canvas, in its 8-bit channels.)
#include "app/game_state.h"
#include "app/platform.h"
#include "input/screen_rects.h"
#include "platform/sdl/embedded_media.h"
#include "platform/sdl/platform_sdl.h"
#include "render/primitives.h"
#include "render/sheet_rects.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
void webSheetPixels(SDL_Surface* surface, uint8_t* rgba);
void webPutRows(const uint8_t* rgba, int width, int top, int rows);
}

namespace {

struct Sheet {
    int w = 0, h = 0;
    std::vector<uint16_t> pixels;     // in the screen's format
    std::vector<uint8_t> colours;     // red, green, blue of each pixel, as the sheet has them
    std::vector<uint8_t> keyed;       // 1 for a key pixel
    std::vector<uint16_t> keysBefore; // key pixels left of x in row y, at y * (w + 1) + x
};

Sheet sheets[SheetCount];
int sheetAlpha[SheetCount];

uint16_t screen[WindowHeight][WindowWidth];
uint16_t shown[WindowHeight][WindowWidth]; // what the canvas holds
bool shownOnce = false;
bool screenDrawn = false;                  // written since the canvas was last handed it
uint32_t rgba[WindowHeight * WindowWidth]; // red, green, blue and alpha bytes of each pixel
uint32_t rgbaOf[1 << 16];                  // of each screen pixel
int clipTop = 0, clipBottom = WindowHeight;

bool decodeSheet(int id, Sheet* out) {
    const EmbeddedFile& file = embeddedSheets[id];
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes, (int)file.size);
    SDL_Surface* decoded = SDL_LoadBMP_RW(source, 1);
    if (!decoded) {
        std::fprintf(stderr, "failed to decode sheet %d: %s\n", id, SDL_GetError());
        return false;
    }
    Sheet& sheet = *out;
    sheet.w = decoded->w;
    sheet.h = decoded->h;
    size_t count = (size_t)sheet.w * (size_t)sheet.h;
    std::vector<uint8_t> read(count * 4);
    webSheetPixels(decoded, read.data());
    SDL_FreeSurface(decoded);
    sheet.pixels.resize(count);
    sheet.colours.resize(count * 3);
    sheet.keyed.resize(count);
    sheet.keysBefore.assign((size_t)(sheet.w + 1) * (size_t)sheet.h, 0);
    for (int y = 0; y < sheet.h; y++) {
        for (int x = 0; x < sheet.w; x++) {
            size_t at = (size_t)y * (size_t)sheet.w + (size_t)x;
            const uint8_t* c = &read[at * 4];
            sheet.pixels[at] = (uint16_t)(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
            std::memcpy(&sheet.colours[at * 3], c, 3);
            sheet.keyed[at] = c[0] == 0 && c[1] == 255 && c[2] == 0;
            size_t row = (size_t)y * (size_t)(sheet.w + 1);
            sheet.keysBefore[row + (size_t)x + 1] =
                (uint16_t)(sheet.keysBefore[row + (size_t)x] + sheet.keyed[at]);
        }
    }
    return true;
}

// One channel of bits bits of a screen pixel, moved towards colour at alpha: widened to 8 bits
// as c * 255 / max, moved by (colour - c) * alpha / 255 (the division cut towards zero) and
// narrowed by dropping the low bits, as the desktop's library blends.
int blendedChannel(int value, int bits, int colour, int alpha) {
    int max = (1 << bits) - 1;
    int wide = value * 255 / max;
    return (wide + (colour - wide) * alpha / 255) >> (8 - bits);
}

uint16_t blended(uint16_t pixel, const uint8_t* colour, int alpha) {
    return (uint16_t)((blendedChannel(pixel >> 11, 5, colour[0], alpha) << 11) |
                      (blendedChannel((pixel >> 5) & 63, 6, colour[1], alpha) << 5) |
                      blendedChannel(pixel & 31, 5, colour[2], alpha));
}

void fillScreen() {
    screenDrawn = true;
    std::memset(screen, 0, sizeof screen);
}

void clearRows(int top, int bottom) {
    screenDrawn = true;
    top = std::max(top, 0);
    bottom = std::min(bottom, WindowHeight);
    if (top < bottom) {
        std::memset(screen[top], 0, sizeof screen[0] * (size_t)(bottom - top));
    }
}

void clipRows(int top, int bottom) {
    clipTop = std::max(top, 0);
    clipBottom = std::min(bottom, WindowHeight);
}

// The rectangle cut as the library cuts a blit's: the source to the sheet, then the target to
// the screen's clip rectangle, each cut moving the other with it. False when nothing is left.
bool cut(const Sheet* sheet, int* sx, int* sy, int* w, int* h, int* dx, int* dy) {
    if (sheet) {
        if (*sx < 0) {
            *w += *sx;
            *dx -= *sx;
            *sx = 0;
        }
        if (*sy < 0) {
            *h += *sy;
            *dy -= *sy;
            *sy = 0;
        }
        *w = std::min(*w, sheet->w - *sx);
        *h = std::min(*h, sheet->h - *sy);
    }
    if (*dx < 0) {
        *w += *dx;
        *sx -= *dx;
        *dx = 0;
    }
    if (*dy < clipTop) {
        *h -= clipTop - *dy;
        *sy += clipTop - *dy;
        *dy = clipTop;
    }
    *w = std::min(*w, WindowWidth - *dx);
    *h = std::min(*h, clipBottom - *dy);
    return *w > 0 && *h > 0;
}

int blit(int id, int sx, int sy, int w, int h, int dx, int dy) {
    const Sheet& sheet = sheets[id];
    if (sheet.pixels.empty()) {
        return -1;
    }
    // The rectangle as the library's takes it: 16-bit places, 16-bit unsigned sizes.
    sx = (Sint16)sx, sy = (Sint16)sy, w = (Uint16)w, h = (Uint16)h, dx = (Sint16)dx,
    dy = (Sint16)dy;
    if (!cut(&sheet, &sx, &sy, &w, &h, &dx, &dy)) {
        return 0;
    }
    screenDrawn = true;
    int alpha = sheetAlpha[id];
    for (int y = 0; y < h; y++) {
        size_t from = (size_t)(sy + y) * (size_t)sheet.w + (size_t)sx;
        uint16_t* to = &screen[dy + y][dx];
        const uint8_t* keyed = &sheet.keyed[from];
        if (alpha >= Opaque) {
            const uint16_t* pixels = &sheet.pixels[from];
            const uint16_t* keys = &sheet.keysBefore[(size_t)(sy + y) * (size_t)(sheet.w + 1)];
            if (keys[sx + w] == keys[sx]) {
                std::memcpy(to, pixels, sizeof *to * (size_t)w); // no key pixel in the row
                continue;
            }
            for (int x = 0; x < w; x++) {
                if (!keyed[x]) {
                    to[x] = pixels[x];
                }
            }
        } else {
            const uint8_t* colours = &sheet.colours[from * 3];
            for (int x = 0; x < w; x++) {
                if (!keyed[x]) {
                    to[x] = blended(to[x], colours + 3 * x, alpha);
                }
            }
        }
    }
    return 0;
}

void setAlpha(int sheet, int alpha) {
    sheetAlpha[sheet] = alpha < 0 ? 0 : alpha > Opaque ? Opaque : alpha;
}

// Black over the rectangle at alpha, as the desktop darkens it (nothing when opaque or clear).
void darken(int x, int y, int w, int h, int alpha) {
    int sx = 0, sy = 0;
    if (alpha <= 0 || alpha >= Opaque || !cut(nullptr, &sx, &sy, &w, &h, &x, &y)) {
        return;
    }
    screenDrawn = true;
    const uint8_t black[3] = {0, 0, 0};
    for (int row = y; row < y + h; row++) {
        for (int column = x; column < x + w; column++) {
            screen[row][column] = blended(screen[row][column], black, alpha);
        }
    }
}

bool rectOpaque(int id, int sx, int sy, int w, int h) {
    const Sheet& sheet = sheets[id];
    if (sheet.pixels.empty() || w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + w > sheet.w ||
        sy + h > sheet.h) {
        return false;
    }
    for (int y = sy; y < sy + h; y++) {
        const uint16_t* keys = &sheet.keysBefore[(size_t)y * (size_t)(sheet.w + 1)];
        if (keys[sx + w] != keys[sx]) {
            return false;
        }
    }
    return true;
}

const char* errorText() {
    return SDL_GetError();
}

} // namespace

void loadSheets() {
    // The window icon becomes the page's icon, its keyed pixels transparent.
    const int iconSheet = sheetIndex(SheetId::WindowIcon);
    SDL_RWops* source =
        SDL_RWFromConstMem(embeddedSheets[iconSheet].bytes, (int)embeddedSheets[iconSheet].size);
    sdl.sheets[iconSheet] = SDL_LoadBMP_RW(source, 1);
    if (sdl.sheets[iconSheet]) {
        SDL_Surface* icon = sdl.sheets[iconSheet];
        SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 0, 255, 0));
        SDL_WM_SetIcon(icon, nullptr);
    }
    sdl.screen = SDL_SetVideoMode(WindowWidth, WindowHeight, 16, 0);
    if (!sdl.screen) {
        std::fprintf(stderr, "failed to open the window: %s\n", SDL_GetError());
        return;
    }
    for (int sheet = sheetIndex(SheetId::FontSheet); sheet < SheetCount; sheet++) {
        decodeSheet(sheet, &sheets[sheet]);
        sheetAlpha[sheet] = Opaque;
    }
    // Each channel widened by repeating its high bits, as the library converts them.
    for (int pixel = 0; pixel < (1 << 16); pixel++) {
        uint8_t bytes[4] = {(uint8_t)((pixel >> 11 << 3) | (pixel >> 13)),
                            (uint8_t)(((pixel >> 5 & 63) << 2) | (pixel >> 9 & 3)),
                            (uint8_t)(((pixel & 31) << 3) | (pixel >> 2 & 7)), 255};
        std::memcpy(&rgbaOf[pixel], bytes, 4);
    }
    shownOnce = false;
    game.platform.fillScreen = fillScreen;
    game.platform.clearRows = clearRows;
    game.platform.clipRows = clipRows;
    game.platform.blit = blit;
    game.platform.setSheetAlpha = setAlpha;
    game.platform.rectOpaque = rectOpaque;
    game.platform.darkenRect = darken;
    game.platform.errorText = errorText;
}

bool frameToPresent() {
    if (!sdl.screen) {
        return false;
    }
    if (screenDrawn && shownOnce && std::memcmp(screen, shown, sizeof screen) == 0) {
        screenDrawn = false; // drawn, but as the canvas holds it
    }
    return !shownOnce || screenDrawn;
}

bool presentScreen() {
    if (!frameToPresent()) {
        return false;
    }
    int first = 0, last = WindowHeight - 1;
    if (shownOnce) {
        while (first < WindowHeight &&
               std::memcmp(screen[first], shown[first], sizeof screen[0]) == 0) {
            first++;
        }
        if (first == WindowHeight) {
            return false; // the canvas holds this very frame
        }
        while (std::memcmp(screen[last], shown[last], sizeof screen[0]) == 0) {
            last--;
        }
    }
    for (int y = first; y <= last; y++) {
        uint32_t* out = &rgba[(size_t)y * WindowWidth];
        for (int x = 0; x < WindowWidth; x++) {
            out[x] = rgbaOf[screen[y][x]];
        }
    }
    std::memcpy(shown[first], screen[first], sizeof screen[0] * (size_t)(last + 1 - first));
    shownOnce = true;
    screenDrawn = false;
    webPutRows(reinterpret_cast<const uint8_t*>(&rgba[(size_t)first * WindowWidth]), WindowWidth,
               first, last + 1 - first);
    return true;
}
