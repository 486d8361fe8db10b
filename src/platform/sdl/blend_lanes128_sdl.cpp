// The blends of blend_lanes_sdl.h in 128-bit lanes.
#include "platform/sdl/blend_lanes_sdl.h"
#include "platform/sdl/blend_ways_sdl.h"

// Built without AVX2, these work on 8 pixels at once. A row of 11 has pixels 3 to 10 worked out
// first, then 0 to 7 stored, then 3 to 10.
void blendRect128(uint16_t* screen, int screenPitch, const uint16_t* screenEnd,
                  const uint8_t* sheet, int sheetPitch, int plane, int w, int h, int key,
                  int alpha) {
    blendRectInLanes(screen, screenPitch, screenEnd, sheet, sheetPitch, plane, w, h, key, alpha);
}

void darkenRect128(uint16_t* screen, int screenPitch, const uint16_t* screenEnd, int w, int h,
                   int alpha) {
    // A row under 8 pixels too near screenEnd goes through a copy.
    darkenRectInLanes(screen, screenPitch, screenEnd, w, h, alpha);
}
