// The ways the window's presenter turns the screen's RGB565 rows into the window's 32-bit
// pixels, all giving the library's pixels bit for bit: by a table of every colour filled by the
// library's own blit, or by a formula in the processor's vector lanes, 8 pixels at a time with
// SSE2 or 16 with AVX2. The lanes are taken only where they give the table's pixel for every
// colour.
#pragma once

#include "input/screen_rects.h"

#include <cstdint>

enum class ConvertWay { TableConvert, Lanes128Convert, Lanes256Convert };

// Whether this build and this processor run the way.
bool convertWayRuns(ConvertWay way);

// `count` pixels (a multiple of 4) from `from` into `out`, one for one, with `alpha` (the bits
// above the colour: 0, or 0xff000000 for a window whose visual has an alpha byte) in each.
// Built only for x86-64.
void convertRun128(const uint16_t* from, int count, uint32_t* out, uint32_t alpha);
void convertRun256(const uint16_t* from, int count, uint32_t* out, uint32_t alpha);
// A screen row's columns in blocks of 16 pixels (the last 12), a bit each, the first lowest.
const int ColumnBlock = 16;
const int ColumnBlocks = (WindowWidth + ColumnBlock - 1) / ColumnBlock;

// The same over a row converted from `old` before: only the groups that differ from it are
// converted and copied into it, and *blocks gets the bits of the column blocks they lie in.
// True when any differed.
bool convertChangedRun128(const uint16_t* from, uint16_t* old, int count, uint32_t* out,
                          uint32_t alpha, uint32_t* blocks);
bool convertChangedRun256(const uint16_t* from, uint16_t* old, int count, uint32_t* out,
                          uint32_t alpha, uint32_t* blocks);
// `count` unscaled pixels each made a square of `scale` (2 to 5) window pixels, from `out` on
// in rows of WindowWidth * scale, eight window pixels a store, in 256-bit lanes (so only where
// the AVX2 way runs).
void repeatSquares256(const uint32_t* from, int count, uint32_t* out, int scale);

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

// A put costs the X server about what copying this many window pixels does (measured under
// Xvfb: joining bands over gaps of 16 rows at scale 1 made its work smaller, over 4 rows at
// scale 3 larger).
const int PutCostInPixels = 4800;

// Joins each band to the next wherever the rows between them hold at most PutCostInPixels
// window pixels at this scale, so that sending those unchanged rows again costs the server
// less than a put of its own would.
void joinBands(RowBands* bands, int scale);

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
// lists them in `bands`. Only the column blocks of a row that changed are written, so the
// target must hold what `shown` held. Returns the number of rows that differed.
int convertChangedRows(const uint16_t* now, uint16_t* shown, bool whole,
                       const PresentTarget& target, RowBands* bands);
