// Every picture on the sprite sheets: its sheet and its rectangle there. Written by
// tools/assetgen/generate.py from the table the sheets are painted and checked with; change
// the table and regenerate, never this file.
#pragma once

#include "app/game_state.h"

// Ties a sheet to a rectangle on it, so that drawing code can name a picture instead of repeating
// its coordinates. drawPicture unpacks the pair into a blit, and the rectangle's size is also the
// size drawn, as nothing is scaled. Pictures chosen by a number stand in arrays, whose order must
// match the digit, sprite, animation row, parity or ButtonId that indexes them. Alpha is set per
// sheet, so pictures that fade together may need several sheets set and restored.
struct Picture {
    SheetId sheet;
    Rect rect; // on the sheet
};

// One picture a line, as the generator writes them.
// clang-format off
// ---- WindowIcon
const Picture Icon = {SheetId::WindowIcon, {0, 0, 32, 32}};

// ---- FontSheet
// character 48 + k, normal row
const Picture FontGlyph[43] = {
    {SheetId::FontSheet, {0, 0, 8, 11}},
    {SheetId::FontSheet, {8, 0, 8, 11}},
    {SheetId::FontSheet, {16, 0, 8, 11}},
    {SheetId::FontSheet, {24, 0, 8, 11}},
    {SheetId::FontSheet, {32, 0, 8, 11}},
    {SheetId::FontSheet, {40, 0, 8, 11}},
    {SheetId::FontSheet, {48, 0, 8, 11}},
    {SheetId::FontSheet, {56, 0, 8, 11}},
    {SheetId::FontSheet, {64, 0, 8, 11}},
    {SheetId::FontSheet, {72, 0, 8, 11}},
    {SheetId::FontSheet, {80, 0, 8, 11}},
    {SheetId::FontSheet, {88, 0, 8, 11}},
    {SheetId::FontSheet, {96, 0, 8, 11}},
    {SheetId::FontSheet, {104, 0, 8, 11}},
    {SheetId::FontSheet, {112, 0, 8, 11}},
    {SheetId::FontSheet, {120, 0, 8, 11}},
    {SheetId::FontSheet, {128, 0, 8, 11}},
    {SheetId::FontSheet, {136, 0, 8, 11}},
    {SheetId::FontSheet, {144, 0, 8, 11}},
    {SheetId::FontSheet, {152, 0, 8, 11}},
    {SheetId::FontSheet, {160, 0, 8, 11}},
    {SheetId::FontSheet, {168, 0, 8, 11}},
    {SheetId::FontSheet, {176, 0, 8, 11}},
    {SheetId::FontSheet, {184, 0, 8, 11}},
    {SheetId::FontSheet, {192, 0, 8, 11}},
    {SheetId::FontSheet, {200, 0, 8, 11}},
    {SheetId::FontSheet, {208, 0, 8, 11}},
    {SheetId::FontSheet, {216, 0, 8, 11}},
    {SheetId::FontSheet, {224, 0, 8, 11}},
    {SheetId::FontSheet, {232, 0, 8, 11}},
    {SheetId::FontSheet, {240, 0, 8, 11}},
    {SheetId::FontSheet, {248, 0, 8, 11}},
    {SheetId::FontSheet, {256, 0, 8, 11}},
    {SheetId::FontSheet, {264, 0, 8, 11}},
    {SheetId::FontSheet, {272, 0, 8, 11}},
    {SheetId::FontSheet, {280, 0, 8, 11}},
    {SheetId::FontSheet, {288, 0, 8, 11}},
    {SheetId::FontSheet, {296, 0, 8, 11}},
    {SheetId::FontSheet, {304, 0, 8, 11}},
    {SheetId::FontSheet, {312, 0, 8, 11}},
    {SheetId::FontSheet, {320, 0, 8, 11}},
    {SheetId::FontSheet, {328, 0, 8, 11}},
    {SheetId::FontSheet, {336, 0, 8, 11}},
};
// character 48 + k, highlighted row
const Picture FontGlyphHi[43] = {
    {SheetId::FontSheet, {0, 11, 8, 11}},
    {SheetId::FontSheet, {8, 11, 8, 11}},
    {SheetId::FontSheet, {16, 11, 8, 11}},
    {SheetId::FontSheet, {24, 11, 8, 11}},
    {SheetId::FontSheet, {32, 11, 8, 11}},
    {SheetId::FontSheet, {40, 11, 8, 11}},
    {SheetId::FontSheet, {48, 11, 8, 11}},
    {SheetId::FontSheet, {56, 11, 8, 11}},
    {SheetId::FontSheet, {64, 11, 8, 11}},
    {SheetId::FontSheet, {72, 11, 8, 11}},
    {SheetId::FontSheet, {80, 11, 8, 11}},
    {SheetId::FontSheet, {88, 11, 8, 11}},
    {SheetId::FontSheet, {96, 11, 8, 11}},
    {SheetId::FontSheet, {104, 11, 8, 11}},
    {SheetId::FontSheet, {112, 11, 8, 11}},
    {SheetId::FontSheet, {120, 11, 8, 11}},
    {SheetId::FontSheet, {128, 11, 8, 11}},
    {SheetId::FontSheet, {136, 11, 8, 11}},
    {SheetId::FontSheet, {144, 11, 8, 11}},
    {SheetId::FontSheet, {152, 11, 8, 11}},
    {SheetId::FontSheet, {160, 11, 8, 11}},
    {SheetId::FontSheet, {168, 11, 8, 11}},
    {SheetId::FontSheet, {176, 11, 8, 11}},
    {SheetId::FontSheet, {184, 11, 8, 11}},
    {SheetId::FontSheet, {192, 11, 8, 11}},
    {SheetId::FontSheet, {200, 11, 8, 11}},
    {SheetId::FontSheet, {208, 11, 8, 11}},
    {SheetId::FontSheet, {216, 11, 8, 11}},
    {SheetId::FontSheet, {224, 11, 8, 11}},
    {SheetId::FontSheet, {232, 11, 8, 11}},
    {SheetId::FontSheet, {240, 11, 8, 11}},
    {SheetId::FontSheet, {248, 11, 8, 11}},
    {SheetId::FontSheet, {256, 11, 8, 11}},
    {SheetId::FontSheet, {264, 11, 8, 11}},
    {SheetId::FontSheet, {272, 11, 8, 11}},
    {SheetId::FontSheet, {280, 11, 8, 11}},
    {SheetId::FontSheet, {288, 11, 8, 11}},
    {SheetId::FontSheet, {296, 11, 8, 11}},
    {SheetId::FontSheet, {304, 11, 8, 11}},
    {SheetId::FontSheet, {312, 11, 8, 11}},
    {SheetId::FontSheet, {320, 11, 8, 11}},
    {SheetId::FontSheet, {328, 11, 8, 11}},
    {SheetId::FontSheet, {336, 11, 8, 11}},
};

// ---- UiSheet
const Picture UiBarLeft = {SheetId::UiSheet, {150, 0, 100, 67}};
// The three bar pictures are overlapping windows on one strip: they start at columns 150, 154 and
// 156, and columns 156 to 249 belong to all three. drawDecorations repeats this one between the
// two ends.
const Picture UiBarMiddle = {SheetId::UiSheet, {154, 0, 100, 67}};
// Ends at column 255, six columns further right than UiBarLeft. Drawn last of the bar, so it
// covers whatever part of the final middle piece it overlaps.
const Picture UiBarRight = {SheetId::UiSheet, {156, 0, 100, 67}};
// Drawn by drawDecorations before the bar pieces, so the bar lies on top wherever the two meet.
const Picture UiTray = {SheetId::UiSheet, {0, 42, 57, 45}};
// The four arrows fill a 20 x 20 block directly below the level buttons. Moving left means a
// smaller x, so the pulse is subtracted: a pulse of 8 gives an offset of 2 and draws the arrow 2
// pixels left of its inset.
const Picture UiArrowLeft = {SheetId::UiSheet, {96, 72, 10, 10}};
// Here the offset is added: a pulse of -8 draws it 2 pixels left of the inset and a pulse of 8
// draws it 2 pixels right, so it travels rightwards as the pulse grows.
const Picture UiArrowRight = {SheetId::UiSheet, {106, 72, 10, 10}};
// Window y grows downwards, so a step to a smaller y picks this arrow and the offset is subtracted
// from y.
const Picture UiArrowUp = {SheetId::UiSheet, {96, 82, 10, 10}};
// The path's last cell has no segment leaving it, so drawPathArrows picks its arrow from the
// entering segment throughout the pulse.
const Picture UiArrowDown = {SheetId::UiSheet, {106, 82, 10, 10}};
// Occupies columns 135 to 159 of rows 108 to 125 and touches UiLevelToCode at column 160, so it
// cannot grow to the right without taking in its neighbour.
const Picture UiCodeToLevel = {SheetId::UiSheet, {135, 108, 25, 18}};
// Same size and rows as UiCodeToLevel, 25 columns further on, so either can take the other's place
// at one position.
const Picture UiLevelToCode = {SheetId::UiSheet, {160, 108, 25, 18}};
// Shown at bannerAlpha once the result is Complete. The alpha applies to the whole UiSheet, which
// is why drawResultBanner sets it back to Opaque afterwards.
const Picture UiComplete = {SheetId::UiSheet, {0, 129, 176, 31}};
// Shown for a result that is neither Pending nor Complete. It is 69 pixels narrower than
// UiComplete and has a window position of its own.
const Picture UiFailed = {SheetId::UiSheet, {0, 160, 107, 31}};
// Slides against the level banner: the intro adds introSlide to this picture's x and subtracts it
// from the banner's.
const Picture UiReady = {SheetId::UiSheet, {0, 191, 84, 26}};
// As high as a big digit, 32 pixels, so word and number share one y. It serves both the intro and
// the header; in the intro it moves left by IntroDigitShift for each digit after the first, so
// twice for level 100.
const Picture UiLevel = {SheetId::UiSheet, {0, 217, 88, 32}};
// Drawn first in the intro group so that the two animals, which come from TileSheet, lie over it.
// Both sheets therefore get introAlpha, or plate and animals would fade apart.
const Picture UiOrPlate = {SheetId::UiSheet, {114, 209, 142, 47}};
// Fills the sheet's top-left corner, columns 0 to 11, with UiSlowMark right beside it.
const Picture UiMuteMark = {SheetId::UiSheet, {0, 0, 12, 10}};
// Same size as UiMuteMark; its columns end at 23, just before the refusal strip at 24.
const Picture UiSlowMark = {SheetId::UiSheet, {12, 0, 12, 10}};
// Three rows, of which drawEdge cuts two: rows 0 and 1 for the top edge, rows 1 and 2 for the
// bottom, which keeps the white row inside. An edge 45 pixels long takes a piece of 32 and one of
// 13.
const Picture UiRefusalAcross = {SheetId::UiSheet, {24, 0, 32, 3}};
// The same strip turned upright: columns 56 and 57 make the left edge, 57 and 58 the right. An
// edge 21 pixels high needs one piece, cut to 21 rows.
const Picture UiRefusalDown = {SheetId::UiSheet, {56, 0, 3, 32}};
// by LevelState
const Picture UiLevelButton[4] = {
    {SheetId::UiSheet, {96, 52, 20, 10}},
    {SheetId::UiSheet, {96, 62, 20, 10}},
    {SheetId::UiSheet, {96, 32, 20, 10}},
    {SheetId::UiSheet, {96, 42, 20, 10}},
};
// by digit, for the level buttons
const Picture UiButtonDigit[10] = {
    {SheetId::UiSheet, {60, 0, 4, 6}},
    {SheetId::UiSheet, {64, 0, 4, 6}},
    {SheetId::UiSheet, {68, 0, 4, 6}},
    {SheetId::UiSheet, {72, 0, 4, 6}},
    {SheetId::UiSheet, {76, 0, 4, 6}},
    {SheetId::UiSheet, {80, 0, 4, 6}},
    {SheetId::UiSheet, {84, 0, 4, 6}},
    {SheetId::UiSheet, {88, 0, 4, 6}},
    {SheetId::UiSheet, {92, 0, 4, 6}},
    {SheetId::UiSheet, {96, 0, 4, 6}},
};
// by digit, under the mouse
const Picture UiButtonDigitHi[10] = {
    {SheetId::UiSheet, {60, 6, 4, 6}},
    {SheetId::UiSheet, {64, 6, 4, 6}},
    {SheetId::UiSheet, {68, 6, 4, 6}},
    {SheetId::UiSheet, {72, 6, 4, 6}},
    {SheetId::UiSheet, {76, 6, 4, 6}},
    {SheetId::UiSheet, {80, 6, 4, 6}},
    {SheetId::UiSheet, {84, 6, 4, 6}},
    {SheetId::UiSheet, {88, 6, 4, 6}},
    {SheetId::UiSheet, {92, 6, 4, 6}},
    {SheetId::UiSheet, {96, 6, 4, 6}},
};

// ---- TileSheet
const Picture TileTrimTl = {SheetId::TileSheet, {161, 46, 3, 3}};
// The trim pieces surround a 23 x 23 middle, forming a 29 x 29 block from (161, 46). This corner
// starts at column 187, which is 161 + 3 + 23, and is drawn just right of the grid's last column.
const Picture TileTrimTr = {SheetId::TileSheet, {187, 46, 3, 3}};
// Starts at row 72, which is 46 + 3 + 23, and is drawn just below the grid's last row and left of
// its first column.
const Picture TileTrimBl = {SheetId::TileSheet, {161, 72, 3, 3}};
// The corners belong to the grid's outer trim alone; the cursor ring is made from the four
// straight pieces.
const Picture TileTrimBr = {SheetId::TileSheet, {187, 72, 3, 3}};
// As long as a cell tile is wide, and laid once per grid column above the first row.
// drawGridCursor uses it too, but at the cell's own corner, so there it lies inside the cell.
const Picture TileTrimTop = {SheetId::TileSheet, {164, 46, 23, 3}};
// Below the grid it starts where the last row ends; for the cursor it starts TrimWidth before the
// cell's end, so that the ring does not spill into the next cell.
const Picture TileTrimBottom = {SheetId::TileSheet, {164, 72, 23, 3}};
// Laid once per grid row, TrimWidth to the left of the grid's origin; the cursor places it at the
// cell's left edge instead.
const Picture TileTrimLeft = {SheetId::TileSheet, {161, 49, 3, 23}};
// The grid trim puts it past the last column, the cursor ring at CellSize - TrimWidth within the
// cell.
const Picture TileTrimRight = {SheetId::TileSheet, {187, 49, 3, 23}};
// The middle that the eight trim pieces enclose, columns 164 to 186 and rows 49 to 71; with them
// it fills the 29 x 29 block without a gap.
const Picture TileTrimInside = {SheetId::TileSheet, {164, 49, 23, 23}};
// by animal, then by row: at rest, seven flip frames, startled
const Picture TileAnimal[7][9] = {
    {
        {SheetId::TileSheet, {0, 0, 23, 23}},
        {SheetId::TileSheet, {0, 23, 23, 23}},
        {SheetId::TileSheet, {0, 46, 23, 23}},
        {SheetId::TileSheet, {0, 69, 23, 23}},
        {SheetId::TileSheet, {0, 92, 23, 23}},
        {SheetId::TileSheet, {0, 115, 23, 23}},
        {SheetId::TileSheet, {0, 138, 23, 23}},
        {SheetId::TileSheet, {0, 161, 23, 23}},
        {SheetId::TileSheet, {0, 184, 23, 23}},
    },
    {
        {SheetId::TileSheet, {23, 0, 23, 23}},
        {SheetId::TileSheet, {23, 23, 23, 23}},
        {SheetId::TileSheet, {23, 46, 23, 23}},
        {SheetId::TileSheet, {23, 69, 23, 23}},
        {SheetId::TileSheet, {23, 92, 23, 23}},
        {SheetId::TileSheet, {23, 115, 23, 23}},
        {SheetId::TileSheet, {23, 138, 23, 23}},
        {SheetId::TileSheet, {23, 161, 23, 23}},
        {SheetId::TileSheet, {23, 184, 23, 23}},
    },
    {
        {SheetId::TileSheet, {46, 0, 23, 23}},
        {SheetId::TileSheet, {46, 23, 23, 23}},
        {SheetId::TileSheet, {46, 46, 23, 23}},
        {SheetId::TileSheet, {46, 69, 23, 23}},
        {SheetId::TileSheet, {46, 92, 23, 23}},
        {SheetId::TileSheet, {46, 115, 23, 23}},
        {SheetId::TileSheet, {46, 138, 23, 23}},
        {SheetId::TileSheet, {46, 161, 23, 23}},
        {SheetId::TileSheet, {46, 184, 23, 23}},
    },
    {
        {SheetId::TileSheet, {69, 0, 23, 23}},
        {SheetId::TileSheet, {69, 23, 23, 23}},
        {SheetId::TileSheet, {69, 46, 23, 23}},
        {SheetId::TileSheet, {69, 69, 23, 23}},
        {SheetId::TileSheet, {69, 92, 23, 23}},
        {SheetId::TileSheet, {69, 115, 23, 23}},
        {SheetId::TileSheet, {69, 138, 23, 23}},
        {SheetId::TileSheet, {69, 161, 23, 23}},
        {SheetId::TileSheet, {69, 184, 23, 23}},
    },
    {
        {SheetId::TileSheet, {92, 0, 23, 23}},
        {SheetId::TileSheet, {92, 23, 23, 23}},
        {SheetId::TileSheet, {92, 46, 23, 23}},
        {SheetId::TileSheet, {92, 69, 23, 23}},
        {SheetId::TileSheet, {92, 92, 23, 23}},
        {SheetId::TileSheet, {92, 115, 23, 23}},
        {SheetId::TileSheet, {92, 138, 23, 23}},
        {SheetId::TileSheet, {92, 161, 23, 23}},
        {SheetId::TileSheet, {92, 184, 23, 23}},
    },
    {
        {SheetId::TileSheet, {115, 0, 23, 23}},
        {SheetId::TileSheet, {115, 23, 23, 23}},
        {SheetId::TileSheet, {115, 46, 23, 23}},
        {SheetId::TileSheet, {115, 69, 23, 23}},
        {SheetId::TileSheet, {115, 92, 23, 23}},
        {SheetId::TileSheet, {115, 115, 23, 23}},
        {SheetId::TileSheet, {115, 138, 23, 23}},
        {SheetId::TileSheet, {115, 161, 23, 23}},
        {SheetId::TileSheet, {115, 184, 23, 23}},
    },
    {
        {SheetId::TileSheet, {138, 0, 23, 23}},
        {SheetId::TileSheet, {138, 23, 23, 23}},
        {SheetId::TileSheet, {138, 46, 23, 23}},
        {SheetId::TileSheet, {138, 69, 23, 23}},
        {SheetId::TileSheet, {138, 92, 23, 23}},
        {SheetId::TileSheet, {138, 115, 23, 23}},
        {SheetId::TileSheet, {138, 138, 23, 23}},
        {SheetId::TileSheet, {138, 161, 23, 23}},
        {SheetId::TileSheet, {138, 184, 23, 23}},
    },
};
// the light and the dark block, rows as the animals'
const Picture TilePalBlock[2][9] = {
    {
        {SheetId::TileSheet, {253, 0, 23, 23}},
        {SheetId::TileSheet, {253, 23, 23, 23}},
        {SheetId::TileSheet, {253, 46, 23, 23}},
        {SheetId::TileSheet, {253, 69, 23, 23}},
        {SheetId::TileSheet, {253, 92, 23, 23}},
        {SheetId::TileSheet, {253, 115, 23, 23}},
        {SheetId::TileSheet, {253, 138, 23, 23}},
        {SheetId::TileSheet, {253, 161, 23, 23}},
        {SheetId::TileSheet, {253, 184, 23, 23}},
    },
    {
        {SheetId::TileSheet, {276, 0, 23, 23}},
        {SheetId::TileSheet, {276, 23, 23, 23}},
        {SheetId::TileSheet, {276, 46, 23, 23}},
        {SheetId::TileSheet, {276, 69, 23, 23}},
        {SheetId::TileSheet, {276, 92, 23, 23}},
        {SheetId::TileSheet, {276, 115, 23, 23}},
        {SheetId::TileSheet, {276, 138, 23, 23}},
        {SheetId::TileSheet, {276, 161, 23, 23}},
        {SheetId::TileSheet, {276, 184, 23, 23}},
    },
};
// by frame: 0 sparks .. 3 burst, 4 blank
const Picture TileExplosion[5] = {
    {SheetId::TileSheet, {0, 208, 23, 23}},
    {SheetId::TileSheet, {23, 208, 23, 23}},
    {SheetId::TileSheet, {46, 208, 23, 23}},
    {SheetId::TileSheet, {69, 208, 23, 23}},
    {SheetId::TileSheet, {92, 208, 23, 23}},
};
// the light cell tiles, by checker parity
const Picture TileBackground[2] = {
    {SheetId::TileSheet, {161, 0, 23, 23}},
    {SheetId::TileSheet, {184, 0, 23, 23}},
};
// the frame cell tiles, by checker parity
const Picture TileFrame[2] = {
    {SheetId::TileSheet, {161, 23, 23, 23}},
    {SheetId::TileSheet, {184, 23, 23, 23}},
};
// the path's outline, top, right, bottom, left
const Picture TilePathEdge[4] = {
    {SheetId::TileSheet, {207, 0, 27, 27}},
    {SheetId::TileSheet, {207, 27, 27, 27}},
    {SheetId::TileSheet, {207, 54, 27, 27}},
    {SheetId::TileSheet, {207, 81, 27, 27}},
};
// the path's shadow, top, right, bottom, left
const Picture TilePathShadow[4] = {
    {SheetId::TileSheet, {207, 108, 27, 27}},
    {SheetId::TileSheet, {207, 135, 27, 27}},
    {SheetId::TileSheet, {207, 162, 27, 27}},
    {SheetId::TileSheet, {207, 189, 27, 27}},
};

// ---- BackdropSheet
const Picture BackdropLogo = {SheetId::BackdropSheet, {0, 0, 246, 89}};
// Must stay square: drawPlayBackdrop takes its width as the step both across and down, so a
// different height would leave gaps or overlaps between rows.
const Picture BackdropTile = {SheetId::BackdropSheet, {0, 89, 32, 32}};
// Ends at row 98; row 99 belongs to neither this picture nor BackdropPalOn, which starts at row
// 100.
const Picture BackdropPalOff = {SheetId::BackdropSheet, {32, 89, 49, 10}};
// Same size as BackdropPalOff, so swapping the two at one window position leaves nothing of the
// other uncovered.
const Picture BackdropPalOn = {SheetId::BackdropSheet, {32, 100, 49, 10}};
// The highlighted picture stands above the plain one here, the reverse of the font, where the
// normal row comes first.
const Picture BackdropPuzzleHi = {SheetId::BackdropSheet, {0, 121, 136, 33}};
// Exactly 33 rows below its highlighted twin and of the same size, so the two can be exchanged in
// place.
const Picture BackdropPuzzle = {SheetId::BackdropSheet, {0, 154, 136, 33}};
// Follows BackdropPuzzle without a gap, at row 187, so a taller picture above would run into it.
const Picture BackdropDesignHi = {SheetId::BackdropSheet, {0, 187, 136, 33}};
// Its last rows, 250 to 252, are also rows of BackdropBlack, but it ends at column 135 and that
// one starts at 156.
const Picture BackdropDesign = {SheetId::BackdropSheet, {0, 220, 136, 33}};
// drawPanel blits this same rectangle, by its numbers, as a 3 x 4 tiling of 300 x 400 pixels, so
// the two places must agree. Its alpha is 8 * (16 - panelSlide): 128 with the panel fully open, 0
// with it fully hidden.
const Picture BackdropBlack = {SheetId::BackdropSheet, {156, 250, 100, 100}};
// Reaches row 350, one row below the end of BackdropBlack, and stops at column 153, short of that
// block's first column.
const Picture BackdropCredit = {SheetId::BackdropSheet, {0, 322, 154, 29}};

// ---- PanelSheet
const Picture PanelBody = {SheetId::PanelSheet, {0, 0, 225, 147}};
// The chosen tab is 18 rows high and drawn from y - 21, while the panel body starts at y - 5. It
// therefore covers the body's top two rows and looks joined to the page.
const Picture PanelGameTab = {SheetId::PanelSheet, {0, 147, 45, 18}};
// Two rows shorter than the chosen tab, so from y - 21 it ends exactly where the body begins and
// leaves the body's edge visible.
const Picture PanelGameTabOff = {SheetId::PanelSheet, {45, 147, 45, 16}};
// Drawn at x + 49 after the other tab, which spans x + 5 to x + 49, so it covers that tab's last
// column. In the editor it is the one tab drawn, since updatePanel holds panelTab at 1 there.
const Picture PanelCustomTab = {SheetId::PanelSheet, {0, 169, 45, 18}};
// Shown while panelTab is not 1; like the other unchosen tab it is 16 rows high and stops at the
// body's edge.
const Picture PanelCustomTabOff = {SheetId::PanelSheet, {45, 169, 45, 16}};
// Drawn at y - 18, so its last five rows lie over the body. The click rectangle in updatePanel is
// only 15 high, leaving the picture's bottom three rows outside it.
const Picture PanelClose = {SheetId::PanelSheet, {0, 191, 15, 18}};
// Lies right of the unchosen tabs, which end at column 89, and spans columns 90 to 191 and rows
// 148 to 200.
const Picture PanelCodeBox = {SheetId::PanelSheet, {90, 148, 102, 53}};

// ---- BigDigitSheet
// by digit
const Picture BigDigit[10] = {
    {SheetId::BigDigitSheet, {0, 0, 24, 32}},
    {SheetId::BigDigitSheet, {24, 0, 24, 32}},
    {SheetId::BigDigitSheet, {48, 0, 24, 32}},
    {SheetId::BigDigitSheet, {72, 0, 24, 32}},
    {SheetId::BigDigitSheet, {96, 0, 24, 32}},
    {SheetId::BigDigitSheet, {120, 0, 24, 32}},
    {SheetId::BigDigitSheet, {144, 0, 24, 32}},
    {SheetId::BigDigitSheet, {168, 0, 24, 32}},
    {SheetId::BigDigitSheet, {192, 0, 24, 32}},
    {SheetId::BigDigitSheet, {216, 0, 24, 32}},
};

// ---- ButtonSheet
// by ButtonId
const Picture ButtonNormal[12] = {
    {SheetId::ButtonSheet, {0, 0, 45, 21}},
    {SheetId::ButtonSheet, {0, 21, 45, 21}},
    {SheetId::ButtonSheet, {0, 42, 45, 21}},
    {SheetId::ButtonSheet, {0, 63, 45, 21}},
    {SheetId::ButtonSheet, {0, 84, 45, 21}},
    {SheetId::ButtonSheet, {0, 105, 45, 21}},
    {SheetId::ButtonSheet, {0, 126, 45, 21}},
    {SheetId::ButtonSheet, {0, 147, 45, 21}},
    {SheetId::ButtonSheet, {0, 168, 45, 21}},
    {SheetId::ButtonSheet, {0, 189, 45, 11}},
    {SheetId::ButtonSheet, {0, 210, 45, 11}},
    {SheetId::ButtonSheet, {0, 231, 45, 11}},
};
// by ButtonId
const Picture ButtonHighlighted[12] = {
    {SheetId::ButtonSheet, {45, 0, 45, 21}},
    {SheetId::ButtonSheet, {45, 21, 45, 21}},
    {SheetId::ButtonSheet, {45, 42, 45, 21}},
    {SheetId::ButtonSheet, {45, 63, 45, 21}},
    {SheetId::ButtonSheet, {45, 84, 45, 21}},
    {SheetId::ButtonSheet, {45, 105, 45, 21}},
    {SheetId::ButtonSheet, {45, 126, 45, 21}},
    {SheetId::ButtonSheet, {45, 147, 45, 21}},
    {SheetId::ButtonSheet, {45, 168, 45, 21}},
    {SheetId::ButtonSheet, {45, 189, 45, 11}},
    {SheetId::ButtonSheet, {45, 210, 45, 11}},
    {SheetId::ButtonSheet, {45, 231, 45, 11}},
};

// ---- numbers
const int TilePalColumn = 11; // TileSheet column of the first Pal Mode block
// clang-format on
