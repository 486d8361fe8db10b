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

// `count` pixels (a multiple of 4) from `from` into the window's row at `out`, each repeated
// `scale` times across (1 or 2) and, scaled twice, into the row below as well (WindowWidth * 2
// pixels on). Built only for x86-64.
void convertRun128(const uint16_t* from, int count, uint32_t* out, int scale);
void convertRun256(const uint16_t* from, int count, uint32_t* out, int scale);
// The same over a row converted from `old` before: only the groups that differ from it are
// converted and copied into it. True when any differed.
bool convertChangedRun128(const uint16_t* from, uint16_t* old, int count, uint32_t* out, int scale);
bool convertChangedRun256(const uint16_t* from, uint16_t* old, int count, uint32_t* out, int scale);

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

// Converts the rows of `now` that differ from `shown` (all of them when `whole`) into the
// window's pixels (WindowWidth * scale a row, each screen row repeated `scale` times below),
// copies them into `shown` and lists them in `bands`. The pixels of a row that did not differ
// are left alone, so `pixels` must hold what `shown` held. Returns the number of rows that
// differed.
int convertChangedRows(const uint16_t* now, uint16_t* shown, bool whole, uint32_t* pixels,
                       int scale, ConvertWay way, RowBands* bands);
