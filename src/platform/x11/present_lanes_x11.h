// RGB565 to the window's 32-bit pixels (0x00rrggbb, or with the alpha byte above) in the
// processor's vector lanes, with the integers of the library's blit: red and blue (5 bits, c)
// widen to c * 255 / 31 cut downwards, which is c * 1053 >> 7 for every c below 32, and green
// (6 bits, g) to g * 4 plus 1 from 24 on and 2 from 48 on, which is g * 4 + (g * 43 >> 10). Each
// 16-bit lane works out one pixel's green and blue bytes, another its red byte with the alpha
// byte above it, and interleaving the two gives the pixel. Rows come out unscaled; the window's
// presenter repeats them.
//
// Included only by the files that build this for one lane width each (present_lanes128_x11.cpp,
// present_lanes256_x11.cpp, the second for AVX2), and only on x86-64: everything here is that
// file's own, so no code built for wider lanes ends up in the rest of the program.
#pragma once

#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace {

typedef uint16_t Lanes8 __attribute__((vector_size(16)));

// Each pixel's green and blue bytes in one lane, its red byte under `high` (the alpha byte
// shifted down to the lane) in another.
template <typename Lanes>
inline void widen(Lanes pixels, uint16_t high, Lanes* greenBlue, Lanes* red) {
    Lanes green = (pixels >> 5) & 63;
    Lanes blue = ((pixels & 31) * 1053) >> 7;
    *greenBlue = ((green << 2) + ((green * 43) >> 10)) << 8 | blue;
    *red = (((pixels >> 11) * 1053) >> 7) | high;
}

inline void store(uint32_t* at, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
}

inline void convertFour(const uint16_t* from, uint32_t* out, uint16_t high) {
    Lanes8 pixels = (Lanes8)_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
    Lanes8 greenBlue, red;
    widen(pixels, high, &greenBlue, &red);
    store(out, _mm_unpacklo_epi16((__m128i)greenBlue, (__m128i)red));
}

inline void convertEight(const uint16_t* from, uint32_t* out, uint16_t high) {
    Lanes8 pixels;
    std::memcpy(&pixels, from, sizeof pixels);
    Lanes8 greenBlue, red;
    widen(pixels, high, &greenBlue, &red);
    store(out, _mm_unpacklo_epi16((__m128i)greenBlue, (__m128i)red));
    store(out + 4, _mm_unpackhi_epi16((__m128i)greenBlue, (__m128i)red));
}

#if defined(__AVX2__)
typedef uint16_t Lanes16 __attribute__((vector_size(32)));

inline void store(uint32_t* at, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
}

// AVX2 interleaves within each 128-bit half, so the halves are put back in order after.
inline void convertSixteen(const uint16_t* from, uint32_t* out, uint16_t high) {
    Lanes16 pixels;
    std::memcpy(&pixels, from, sizeof pixels);
    Lanes16 greenBlue, red;
    widen(pixels, high, &greenBlue, &red);
    __m256i low = _mm256_unpacklo_epi16((__m256i)greenBlue, (__m256i)red);   // 0-3, 8-11
    __m256i upper = _mm256_unpackhi_epi16((__m256i)greenBlue, (__m256i)red); // 4-7, 12-15
    store(out, _mm256_permute2x128_si256(low, upper, 0x20));
    store(out + 8, _mm256_permute2x128_si256(low, upper, 0x31));
}
#endif

inline void convertRunInLanes(const uint16_t* from, int count, uint32_t* out, uint32_t alpha) {
    uint16_t high = (uint16_t)(alpha >> 16);
    int x = 0;
#if defined(__AVX2__)
    for (; x + 16 <= count; x += 16) {
        convertSixteen(from + x, out + x, high);
    }
#endif
    for (; x + 8 <= count; x += 8) {
        convertEight(from + x, out + x, high);
    }
    if (x < count) {
        convertFour(from + x, out + x, high);
    }
}

// Like convertRunInLanes over a row that was converted from `old` before, but only the groups
// of 16 pixels (8 without AVX2, 4 at the end) that differ from it are converted and copied into
// it: the rest of `out` already holds them. *blocks gets the bit of each block of 16 pixels
// (present_ways_x11.h) that held a group that differed; false when none did.
inline bool convertChangedRunInLanes(const uint16_t* from, uint16_t* old, int count, uint32_t* out,
                                     uint32_t alpha, uint32_t* blocks) {
    uint16_t high = (uint16_t)(alpha >> 16);
    uint32_t changedBlocks = 0;
    int x = 0;
#if defined(__AVX2__)
    for (; x + 16 <= count; x += 16) {
        __m256i now = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        __m256i was = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(old + x));
        __m256i differing = _mm256_xor_si256(now, was);
        if (!_mm256_testz_si256(differing, differing)) {
            convertSixteen(from + x, out + x, high);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(old + x), now);
            changedBlocks |= 1u << (x / 16);
        }
    }
#endif
    for (; x + 8 <= count; x += 8) {
        __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(old + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(now, was)) != 0xffff) {
            convertEight(from + x, out + x, high);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(old + x), now);
            changedBlocks |= 1u << (x / 16);
        }
    }
    if (x < count) {
        uint64_t now, was;
        std::memcpy(&now, from + x, sizeof now);
        std::memcpy(&was, old + x, sizeof was);
        if (now != was) {
            convertFour(from + x, out + x, high);
            std::memcpy(old + x, &now, sizeof now);
            changedBlocks |= 1u << (x / 16);
        }
    }
    *blocks = changedBlocks;
    return changedBlocks != 0;
}

} // namespace
