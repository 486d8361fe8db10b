// The blends of blend_lanes_sdl.h in 256-bit lanes.
#include "platform/sdl/blend_lanes_sdl.h"
#include "platform/sdl/blend_ways_sdl.h"

#if defined(__x86_64__) && !defined(__AVX2__)
#error "this file is built with -mavx2"
#endif

// Built for AVX2 on x86-64, these may run only on a processor that has it; darkenScreenRect comes
// here only when blendWay is Lanes256Blend.
void blendRect256(uint16_t* screen, int screenPitch, const uint16_t* screenEnd,
                  const uint8_t* sheet, int sheetPitch, int plane, int w, int h, int key,
                  int alpha) {
    blendRectInLanes(screen, screenPitch, screenEnd, sheet, sheetPitch, plane, w, h, key, alpha);
}

void darkenRect256(uint16_t* screen, int screenPitch, const uint16_t* screenEnd, int w, int h,
                   int alpha) {
    // With 16 lanes, a row of 20 takes pixels 4 to 19 before 0 to 15 change.
    darkenRectInLanes(screen, screenPitch, screenEnd, w, h, alpha);
}
