// The window's conversion of present_lanes_x11.h in 256-bit lanes.
#include "platform/x11/present_ways_x11.h"

#if defined(__x86_64__)
#if !defined(__AVX2__)
#error "this file is built with -mavx2"
#endif
#include "platform/x11/present_lanes_x11.h"

void convertRun256(const uint16_t* from, int count, uint32_t* out, uint32_t alpha) {
    convertRunInLanes(from, count, out, alpha);
}

bool convertChangedRun256(const uint16_t* from, uint16_t* old, int count, uint32_t* out,
                          uint32_t alpha, uint32_t* blocks) {
    return convertChangedRunInLanes(from, old, count, out, alpha, blocks);
}

// Each store of eight window pixels takes them from eight unscaled ones, window pixel i of the
// store being unscaled pixel (8 * k + i) / scale for the k-th store of the group, and goes into
// each of the `scale` window rows the screen row covers. The loops over stores and rows are
// written out whole, so a group is one load, `scale` permutes and `scale` squared stores.
template <int Scale>
static void repeatInLanes(const uint32_t* from, int count, uint32_t* out, size_t width) {
    __m256i picks[Scale];
    for (int k = 0; k < Scale; k++) {
        alignas(32) int32_t pick[8];
        for (int i = 0; i < 8; i++) {
            pick[i] = (8 * k + i) / Scale;
        }
        picks[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(pick));
    }
    int x = 0;
    uint32_t* at = out;
    for (; x + 8 <= count; x += 8, at += 8 * Scale) {
        __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
#pragma GCC unroll 5
        for (int k = 0; k < Scale; k++) {
            __m256i repeated = _mm256_permutevar8x32_epi32(eight, picks[k]);
#pragma GCC unroll 5
            for (int below = 0; below < Scale; below++) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + below * width + 8 * k),
                                    repeated);
            }
        }
    }
    for (; x < count; x++) {
        for (int below = 0; below < Scale; below++) {
            for (int i = 0; i < Scale; i++) {
                out[below * width + x * Scale + i] = from[x];
            }
        }
    }
}

void repeatSquares256(const uint32_t* from, int count, uint32_t* out, int scale) {
    size_t width = (size_t)(WindowWidth * scale);
    switch (scale) {
    case 2:
        repeatInLanes<2>(from, count, out, width);
        break;
    case 3:
        repeatInLanes<3>(from, count, out, width);
        break;
    case 4:
        repeatInLanes<4>(from, count, out, width);
        break;
    default:
        repeatInLanes<5>(from, count, out, width);
        break;
    }
}
#endif
