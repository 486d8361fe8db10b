// For the edge's own ways of drawing: the screen format they know, and the library's cutting of
// a blit (the source rectangle first to the sheet, then the destination to the screen's clip
// rectangle, each cut moving the other rectangle with it).
#pragma once

#include <SDL.h>

#include <algorithm>

inline bool isRgb565(const SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    return format->BytesPerPixel == 2 && format->Rmask == 0xf800 && format->Gmask == 0x07e0 &&
           format->Bmask == 0x001f;
}

struct ClippedBlit {
    int sx, sy; // first sheet pixel drawn
    int dx, dy; // where it lands on the screen
    int w, h;   // the part left to draw
};

// False when nothing is left; the target rectangle is set as the library sets it, even then.
inline bool clipBlit(const SDL_Surface* sheet, const SDL_Surface* screen, const SDL_Rect* source,
                     SDL_Rect* target, ClippedBlit* out) {
    int sx = source->x, sy = source->y, w = source->w, h = source->h;
    int dx = target->x, dy = target->y;
    if (sx < 0) {
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    w = std::min(w, sheet->w - sx);
    h = std::min(h, sheet->h - sy);
    const SDL_Rect& clip = screen->clip_rect;
    if (dx < clip.x) {
        w -= clip.x - dx;
        sx += clip.x - dx;
        dx = clip.x;
    }
    if (dy < clip.y) {
        h -= clip.y - dy;
        sy += clip.y - dy;
        dy = clip.y;
    }
    w = std::min(w, clip.x + clip.w - dx);
    h = std::min(h, clip.y + clip.h - dy);
    if (w <= 0 || h <= 0) {
        *target = {(Sint16)dx, (Sint16)dy, 0, 0}; // moved by the cuts all the same
        return false;
    }
    *target = {(Sint16)dx, (Sint16)dy, (Uint16)w, (Uint16)h};
    *out = {sx, sy, dx, dy, w, h};
    return true;
}
