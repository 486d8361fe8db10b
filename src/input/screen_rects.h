// Where everything lies on the 300 x 315 window: each button, tab and arrow once, read by its
// hit test and by its drawing, and by the tests that click it. Pictures on the sheets are named
// in render/sheet_rects.h; this file says where on the window they go.
//
// Index
//   1. the shared buttons        4. the level panel
//   2. the play screen           5. the editor
//   3. the level intro           6. the menu, the tooltip strip
#pragma once

#include "app/game_state.h"

// The point a test clicks to press a control: the middle of its rectangle.
inline Point centreOf(const Rect& rect) {
    return {rect.x + rect.w / 2, rect.y + rect.h / 2};
}

inline Point cornerOf(const Rect& rect) {
    return {rect.x, rect.y};
}

// ---- 1. the shared buttons (drawn where they are hit) ---------------------------------------

// A button's highlight follows the mouse over the whole 45 x 21 row, small buttons included.
const int ButtonWidth = 45, ButtonHeight = 21;
const Rect QuitButton = {252, 10, ButtonWidth, ButtonHeight};
const Rect FlipButton = {252, 75, ButtonWidth, ButtonHeight};
const Rect CancelButton = {252, 50, ButtonWidth, ButtonHeight};
const Rect ReplayButton = {252, 67, ButtonWidth, ButtonHeight};
const Rect SolveButton = {200, 35, ButtonWidth, ButtonHeight};
const Rect LevelsButton = {200, 10, ButtonWidth, ButtonHeight};

// ---- 2. the play screen ---------------------------------------------------------------------

// Every board, frame included, is centred on this point, half a pixel right or down when its
// width or height in pixels is odd.
const Point GridCentre = {123, 191};
// The backdrop's tiles cover rows 1 to 10 and columns 0 to 10 of 32-pixel tiles; the drift
// counters move them a pixel every four counts.
const int BackdropFirstRow = 1, BackdropLastRow = 10, BackdropLastColumn = 10;
const int DriftCountsPerPixel = 4;
// The top bar: its left end, middle pieces every 48 pixels up to 240, its right end.
const Point TopBarLeft = {0, 0};
const int TopBarMiddleFirstX = 48, TopBarMiddleLastX = 240, TopBarMiddleStep = 48;
const Point TopBarRight = {198, 0};
const Point ButtonTray = {245, 63};
const Point CompleteBanner = {35, 177};
const Point FailedBanner = {70, 177};
// The grid's trim is 3 pixels wide around the frame.
const int TrimWidth = 3;
// The path's side pieces: the shadow 1 pixel right and down of the cell, the outline 2 up and
// left; the arrows 7 pixels into the cell.
const int PathShadowOffset = 1, PathEdgeOffset = -2, PathArrowInset = 7;

// ---- 3. the level intro ---------------------------------------------------------------------

// The dimming under the intro, from y 60 past the window's bottom edge.
const Rect IntroDim = {0, 60, 300, 300};
const Point IntroOrPlate = {52, 168};
const Point IntroReady = {81, 220}; // slides in from the right
const Point IntroAnimalA = {80, 181};
const Point IntroAnimalB = {143, 181};
// Where the intro's group rests; the number's digits follow the banner.
const Point IntroBanner = {67, 145};
const int IntroDigitX = 155;
// A big digit's ink is 19 px wide at the left of its 24 px picture: 19 px apart, digits stand
// outline to outline, as the letters of the LEVEL banner do.
const int BigDigitPitch = 19;
// Each digit beyond the first moves the intro's banner and number half a digit left, so the
// group stays centred over the grid.
const int IntroDigitShift = 10;
// The level header in the top bar where it stands, unseen, while the intro holds; over the
// intro's last 16 frames it slides 128 px left, to rest with its banner at 16, its digits at 106.
const Point HeaderBanner = {144, 15};
const int HeaderDigitX = 234;

// ---- 4. the level panel ---------------------------------------------------------------------

// The panel's reference point at rest; everything below is an offset from it. Click
// rectangles stay at rest while the pictures drift right by PanelDriftPerStep each slide step.
const Point PanelRest = {15, 30};
const int PanelDriftPerStep = 2;
// The dimming behind the panel, from the window's corner past its bottom edge.
const Rect PanelDim = {0, 0, 300, 400};
const Point PanelBodyOffset = {-3, -5};
const Rect GameTabOffset = {5, -21, 45, 18};
const Rect CustomTabOffset = {50, -21, 45, 18};
const Point CustomTabPictureOffset = {49, -21}; // drawn a pixel left of where it is clicked
const Rect CloseOffset = {205, -18, 15, 15};
// Ten rows of ten level buttons, 20 x 10 on a pitch of 22 across and 14 down.
const Rect LevelButtonOffset = {0, 0, 20, 10};
const int LevelButtonPitchX = 22, LevelButtonPitchY = 14;
const int PanelRows = 10, PanelColumns = 10;
// The number on a level button: digits 4 x 6, a column apart, centred across the button and
// two rows down, inside its rim up to 100.
const int ButtonDigitWidth = 4, ButtonDigitGap = 1, ButtonDigitTop = 2;

// A rectangle given as an offset from the panel's point, placed at that point.
inline Rect atPanel(const Rect& offset, Point panel) {
    return {panel.x + offset.x, panel.y + offset.y, offset.w, offset.h};
}

inline Point atPanel(Point offset, Point panel) {
    return {panel.x + offset.x, panel.y + offset.y};
}

// The level button of row r, column c, as an offset from the panel's point.
inline Rect levelButtonOffset(int r, int c) {
    return {LevelButtonOffset.x + LevelButtonPitchX * c,
            LevelButtonOffset.y + LevelButtonPitchY * r, LevelButtonOffset.w, LevelButtonOffset.h};
}

// ---- 5. the editor (no control overlaps another) --------------------------------------------

const Rect ClearCodeButton = {14, 2, 45, 13};
const Rect PasteCodeButton = {65, 2, 45, 13};
const Rect SaveCodeButton = {120, 10, ButtonWidth, ButtonHeight};
const Rect CodeToLevelArrow = {20, 56, 25, 18};
const Rect LevelToCodeArrow = {80, 56, 25, 18};
// The mark beside it, pointing at it, while the board differs from the code in the box.
const Point LevelToCodeMark = {107, 60};
const Rect NarrowerArrow = {258, 50, 10, 10};
const Rect WiderArrow = {280, 50, 10, 10};
const Rect ShorterArrow = {269, 68, 10, 10};
const Rect TallerArrow = {269, 93, 10, 10};
const Point CodeBox = {12, 6};
// The code box picture below the Clear and Paste buttons, which stand on its top edge.
const Rect CodeBoxArea = {12, 16, 102, 43};
// The code's three lines of ten digits, 9 pixels apart across and 12 down; the caret stands
// 8 right of a digit's place and 2 lower.
const Point CodeFirstDigit = {16, 20};
const int CodeDigitPitchX = 9, CodeDigitPitchY = 12, CodeDigitsPerLine = 10;
const Point CaretOffset = {8, 2};
const Point WidthDigit = {270, 50};
const Point HeightDigit = {270, 80};

// ---- 6. the menu, the tooltip strip ---------------------------------------------------------

// Hit rectangles, the same for hovering and clicking. They sit 6 pixels inside the drawn
// buttons; the band between the two drawn buttons belongs to Design.
const Rect PuzzleHit = {88, 140, 124, 33};
const Rect DesignHit = {88, 173, 124, 33};
const Rect PalToggleHit = {10, 297, 49, 10}; // the toggle is drawn at its corner
const Point PuzzlePicture = {82, 140};
const Point DesignPicture = {82, 180};
const Point MenuLogo = {27, 20};
const Point MenuCredit = {175, 280};
// 11 x 11 tiles from column and row -1 cover the window at every drift from 0 to 32 pixels.
const int MenuTileFirst = -1, MenuTileLast = 9;

// The tooltip strip, darkened to half along the bottom of the window.
const Rect TooltipStrip = {0, 290, 300, 30};
// The mute and slow-motion marks, above the Quit button in the window's top right corner.
const Point MuteMarkAt = {287, 0};
const Point SlowMarkAt = {274, 0};
const Point TooltipText = {10, 297};
