// The ways the window's presenter turns the screen's RGB565 rows into the window's 32-bit
// pixels, all giving the library's pixels bit for bit: by a table of every colour filled by the
// library's own blit, or by a formula in the processor's vector lanes, 8 pixels at a time with
// SSE2 or 16 with AVX2. The lanes are taken only where they give the table's pixel for every
// colour.
#pragma once

#include "input/screen_rects.h"

#include <cstdint>

enum ConvertWay { TableConvert, Lanes128Convert, Lanes256Convert };

// Whether this build and this processor run the way.
bool convertWayRuns(ConvertWay way);

// `count` pixels (a multiple of 4) from `from` into `out`, one for one, with `alpha` (the bits
// above the colour: 0, or 0xff000000 for a window whose visual has an alpha byte) in each.
// Built only for x86-64.
void convertRun128(const uint16_t* from, int count, uint32_t* out, uint32_t alpha);
void convertRun256(const uint16_t* from, int count, uint32_t* out, uint32_t alpha);
// The same over a row converted from `old` before: only the groups that differ from it are
// converted and copied into it, and the pixels from *first up to *end take in all of them.
// True when any differed.
bool convertChangedRun128(const uint16_t* from, uint16_t* old, int count, uint32_t* out,
                          uint32_t alpha, int* first, int* end);
bool convertChangedRun256(const uint16_t* from, uint16_t* old, int count, uint32_t* out,
                          uint32_t alpha, int* first, int* end);

// Every RGB565 value through the library's blit onto a 32-bit surface of the window's layout;
// false if the library could not make the surfaces.
bool fillWideColours();
// Whether the way gives the table's pixel for every RGB565 value (the table way always does).
bool convertWayMatchesTable(ConvertWay way);

// Runs of consecutive rows, each [first, end).
struct RowBands {
    int count;
    int first[WindowHeight];
    int end[WindowHeight];
};

// The window's scales presented directly, each whole: every screen pixel a square of `scale`
// window pixels, as the library's nearest-pixel scaling draws it.
const int LargestScale = 5;

// Where converted rows go.
struct PresentTarget {
    uint32_t* pixels; // the window's, WindowWidth * scale a row, WindowHeight * scale rows
    uint32_t* wide;   // the frame unscaled, WindowWidth a row; `pixels` itself at scale 1
    int scale;        // 1 to LargestScale
    uint32_t alpha;   // the bits above every pixel's colour: 0, or 0xff000000 for an alpha byte
    ConvertWay way;
};

// Converts the rows of `now` that differ from `shown` (all of them when `whole`) into the
// target's unscaled pixels and from there into the window's, each screen pixel repeated
// `scale` times across and each window row `scale` times below, copies them into `shown` and
// lists them in `bands`. Only the part of a row that changed is written, so the target must
// hold what `shown` held. Returns the number of rows that differed.
int convertChangedRows(const uint16_t* now, uint16_t* shown, bool whole,
                       const PresentTarget& target, RowBands* bands);
