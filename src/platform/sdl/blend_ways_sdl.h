// The ways the edge works out translucent pictures and darkening, all giving the library's
// pixels bit for bit: by tables, or by the library's own integers in vector lanes, 8 pixels at
// a time with SSE2 or 16 with AVX2.
#pragma once

#include <cstdint>

enum class BlendWay { TableBlend, Lanes128Blend, Lanes256Blend };

// The way drawing takes: the widest this processor runs, unless a test has chosen another.
extern BlendWay blendWay;
bool blendWayRuns(BlendWay way);

// A w x h rectangle of the screen (screenPitch pixels a row) with the sheet's pixels blended
// over it at alpha, the key's left alone. Each sheet row (sheetPitch bytes) holds four planes
// of `plane` bytes from the rectangle's first pixel: indices, red, green, blue; a plane may be
// read up to 16 bytes past the rectangle.
void blendRect128(uint16_t* screen, int screenPitch, const uint16_t* screenEnd,
                  const uint8_t* sheet, int sheetPitch, int plane, int w, int h, int key,
                  int alpha);
void blendRect256(uint16_t* screen, int screenPitch, const uint16_t* screenEnd,
                  const uint8_t* sheet, int sheetPitch, int plane, int w, int h, int key,
                  int alpha);
// A w x h rectangle of the screen darkened at alpha.
void darkenRect128(uint16_t* screen, int screenPitch, const uint16_t* screenEnd, int w, int h,
                   int alpha);
void darkenRect256(uint16_t* screen, int screenPitch, const uint16_t* screenEnd, int w, int h,
                   int alpha);
