// The library's blend of a palette colour at alpha over RGB565 pixels, and its darkening (black
// at alpha), worked out with the library's own integers in the processor's vector lanes, many
// pixels at once. Each channel is widened to 8 bits as c * 255 / max; the library then moves it
// towards the colour's channel s by (s - c) * a / 255 cut towards zero, which is
// (c * (255 - a) + s * a) / 255 cut downwards where c <= s and upwards where c > s (254 more
// before the division), and narrows by dropping the low bits. Every step stays within 16 bits.
//
// Included only by the files that build these for one lane width each (blend_lanes128_sdl.cpp,
// blend_lanes256_sdl.cpp, the second for AVX2): everything here is that file's own, and the
// header includes nothing that another file could share, so no code built for wider lanes ends
// up in the rest of the program.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__AVX2__)
const int LaneCount = 16;
#else
const int LaneCount = 8;
#endif
typedef uint16_t Lanes __attribute__((vector_size(2 * LaneCount)));
typedef int16_t SignedLanes __attribute__((vector_size(2 * LaneCount)));

inline Lanes lanesOf(uint16_t value) {
    Lanes none = {};
    return none + value;
}

inline Lanes loadLanes(const uint16_t* at) {
    Lanes v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

inline void storeLanes(uint16_t* at, Lanes v) {
    std::memcpy(at, &v, sizeof v);
}

// LaneCount bytes, each in a lane of its own.
inline Lanes widenedBytes(const uint8_t* at) {
#if defined(__AVX2__)
    return (Lanes)_mm256_cvtepu8_epi16(_mm_loadu_si128((const __m128i*)at));
#elif defined(__x86_64__)
    return (Lanes)_mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i*)at), _mm_setzero_si128());
#else
    typedef uint8_t Bytes __attribute__((vector_size(LaneCount)));
    Bytes bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
#endif
}

// The upper 16 bits of each product.
inline Lanes highProduct(Lanes a, Lanes b) {
#if defined(__AVX2__)
    return (Lanes)_mm256_mulhi_epu16((__m256i)a, (__m256i)b);
#elif defined(__x86_64__)
    return (Lanes)_mm_mulhi_epu16((__m128i)a, (__m128i)b);
#else
    typedef uint32_t Wide __attribute__((vector_size(4 * LaneCount)));
    Wide product = __builtin_convertvector(a, Wide) * __builtin_convertvector(b, Wide);
    return __builtin_convertvector(product >> 16, Lanes);
#endif
}

// Whether every lane of a comparison's result is set.
inline bool allSet(Lanes mask) {
#if defined(__AVX2__)
    return _mm256_movemask_epi8((__m256i)mask) == -1;
#elif defined(__x86_64__)
    return _mm_movemask_epi8((__m128i)mask) == 0xffff;
#else
    for (int i = 0; i < LaneCount; i++) {
        if (mask[i] != 0xffff) {
            return false;
        }
    }
    return true;
#endif
}

// The constants of a rectangle's blend, made once and hidden from the compiler, which would
// otherwise make each afresh in every group of lanes rather than keep it.
struct Constants {
    Lanes fiveBits, sixBits, greenMask, cutUp, quotient; // the multipliers and masks below
    Lanes key, alpha, keep;                              // keep is 255 - alpha
};

inline Lanes held(uint16_t value) {
    Lanes lanes = lanesOf(value);
#if defined(__x86_64__)
    __asm__("" : "+x"(lanes)); // in a vector register, its value unknown to the compiler
#endif
    return lanes;
}

inline Constants constantsFor(int key, int alpha) {
    return {
        held(33693),  held(8290),          held(0x07e0),          held(254),
        held(0x8081), held((uint16_t)key), held((uint16_t)alpha), held((uint16_t)(255 - alpha))};
}

// The channels of RGB565 pixels widened to 8 bits: c * 255 / 31 is (16 c * 33693) >> 16 and
// g * 255 / 63 is (32 g * 8290) >> 16 for every 5- and 6-bit value.
inline Lanes wideRed(Lanes pixel, const Constants& k) {
    return highProduct((pixel >> 11) << 4, k.fiveBits);
}
inline Lanes wideGreen(Lanes pixel, const Constants& k) {
    return highProduct(pixel & k.greenMask, k.sixBits);
}
inline Lanes wideBlue(Lanes pixel, const Constants& k) {
    return highProduct((pixel << 11) >> 7, k.fiveBits);
}

// y / 255 for any 16-bit y is (y * 0x8081) >> 23; this keeps the 7 bits below the quotient,
// which the narrowing drops with the channel's own low bits.
inline Lanes quotient(Lanes y, const Constants& k) {
    return highProduct(y, k.quotient);
}

// The three quotients narrowed and put back in their places in the pixel.
inline Lanes pixelOf(Lanes red, Lanes green, Lanes blue) {
    return ((red >> 10) << 11) | ((green >> 9) << 5) | (blue >> 10);
}

// One channel blended: wide moved towards the colour's channel at alpha, not yet divided.
inline Lanes blendedSum(Lanes wide, Lanes colour, const Constants& k) {
    Lanes cutUp = (Lanes)((SignedLanes)wide > (SignedLanes)colour) & k.cutUp;
    return wide * k.keep + colour * k.alpha + cutUp;
}

// Pixels of the screen with the sheet's pixels blended over them, the key's and those of the
// lanes in `leave` left as they were. The sheet row holds four planes of `plane` bytes:
// palette indices, then the palette's red, green and blue of each pixel.
inline Lanes blendedLanes(Lanes pixel, Lanes leave, const uint8_t* sheetRow, int plane,
                          const Constants& k) {
    Lanes unchanged = (Lanes)(widenedBytes(sheetRow) == k.key) | leave;
    if (allSet(unchanged)) { // much of a picture is key, around and between its shapes
        return pixel;
    }
    Lanes red = blendedSum(wideRed(pixel, k), widenedBytes(sheetRow + plane), k);
    Lanes green = blendedSum(wideGreen(pixel, k), widenedBytes(sheetRow + 2 * plane), k);
    Lanes blue = blendedSum(wideBlue(pixel, k), widenedBytes(sheetRow + 3 * plane), k);
    Lanes blended = pixelOf(quotient(red, k), quotient(green, k), quotient(blue, k));
    return (unchanged & pixel) | (~unchanged & blended);
}

// Black at alpha: every channel is above 0, so always cut upwards (254 more changes nothing
// for a channel of 0).
inline Lanes darkenedLanes(Lanes pixel, Lanes leave, const Constants& k) {
    Lanes red = wideRed(pixel, k) * k.keep + k.cutUp;
    Lanes green = wideGreen(pixel, k) * k.keep + k.cutUp;
    Lanes blue = wideBlue(pixel, k) * k.keep + k.cutUp;
    Lanes darkened = pixelOf(quotient(red, k), quotient(green, k), quotient(blue, k));
    return (leave & pixel) | (~leave & darkened);
}

// Replaces the n pixels of a row by step(pixels, leave, x) of each LaneCount of them from x,
// where the pixels of the lanes in `leave` are to come back as they were. The last lanes of a
// row end at its end, overlapping the ones before, and are worked out from the pixels as they
// were, before any of them is stored. A row shorter than the lanes is read and written whole
// where the screen goes on far enough (the lanes past the row left as they were), else through
// a copy. step may read LaneCount sheet bytes from x whatever n.
template <typename Step>
inline void eachLanes(uint16_t* row, int n, const uint16_t* screenEnd, Step step) {
    const Lanes none = {};
    if (n < LaneCount) {
        if (row + LaneCount <= screenEnd) {
            static const uint16_t laneNumbers[16] = {0, 1, 2,  3,  4,  5,  6,  7,
                                                     8, 9, 10, 11, 12, 13, 14, 15};
            Lanes past = (Lanes)((SignedLanes)loadLanes(laneNumbers) >= (int16_t)n);
            storeLanes(row, step(loadLanes(row), past, 0));
            return;
        }
        uint16_t part[LaneCount] = {};
        std::memcpy(part, row, sizeof(uint16_t) * (size_t)n);
        storeLanes(part, step(loadLanes(part), none, 0));
        std::memcpy(row, part, sizeof(uint16_t) * (size_t)n);
        return;
    }
    int last = n - LaneCount;
    Lanes lastLanes = step(loadLanes(row + last), none, last);
    for (int x = 0; x < last; x += LaneCount) {
        storeLanes(row + x, step(loadLanes(row + x), none, x));
    }
    storeLanes(row + last, lastLanes);
}

inline void blendRectInLanes(uint16_t* screen, int screenPitch, const uint16_t* screenEnd,
                             const uint8_t* sheet, int sheetPitch, int plane, int w, int h, int key,
                             int alpha) {
    const Constants k = constantsFor(key, alpha);
    for (int y = 0; y < h; y++) {
        const uint8_t* sheetRow = sheet + (size_t)y * sheetPitch;
        eachLanes(screen + (size_t)y * screenPitch, w, screenEnd,
                  [&](Lanes pixel, Lanes leave, int x) {
                      return blendedLanes(pixel, leave, sheetRow + x, plane, k);
                  });
    }
}

inline void darkenRectInLanes(uint16_t* screen, int screenPitch, const uint16_t* screenEnd, int w,
                              int h, int alpha) {
    const Constants k = constantsFor(0, alpha);
    for (int y = 0; y < h; y++) {
        eachLanes(screen + (size_t)y * screenPitch, w, screenEnd,
                  [&](Lanes pixel, Lanes leave, int) { return darkenedLanes(pixel, leave, k); });
    }
}

} // namespace
