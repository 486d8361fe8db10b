// Writes the window's places for the tests' scripts, which read tests/support/screen_places.txt
// instead of typing a coordinate of their own; ctest's screen_places checks the file is what
// this program writes. After a change to the places:
//   build/gcc/tests/velmora_screen_places > tests/support/screen_places.txt
//
// Lines, one a place:
//   window W H                    the window's size at scale 1
//   cell SIZE                     a grid cell's side
//   rect NAME X Y W H             a control's rectangle on the window (its centre is pressed)
//   point NAME X Y                where a picture's corner goes on the window
//   picture NAME SHEET X Y W H    a picture's rectangle on its sheet (SHEET as in the file name)
//   board LEVEL X Y W H           built-in level LEVEL (from 1): the corner of its grid, frame
//                                 included, and its width and height in cells
#include "input/screen_rects.h"
#include "progress/level_table.h"
#include "progress/progress_file.h"
#include "puzzle/grid.h"
#include "render/sheet_rects.h"

#include <cstdio>

static const char* const sheetFiles[SheetCount] = {
#define SHEET(id, file) #file,
#include "render/sheet_list.h"
#undef SHEET
};

static void rect(const char* name, const Rect& r) {
    std::printf("rect %s %d %d %d %d\n", name, r.x, r.y, r.w, r.h);
}

static void point(const char* name, Point p) {
    std::printf("point %s %d %d\n", name, p.x, p.y);
}

static void picture(const char* name, const Picture& p) {
    std::printf("picture %s %s %d %d %d %d\n", name, sheetFiles[sheetIndex(p.sheet)], p.rect.x,
                p.rect.y, p.rect.w, p.rect.h);
}

int main() {
    std::printf("window %d %d\n", WindowWidth, WindowHeight);
    std::printf("cell %d\n", CellSize);
    rect("QuitButton", QuitButton);
    rect("FlipButton", FlipButton);
    rect("CancelButton", CancelButton);
    rect("ReplayButton", ReplayButton);
    rect("SolveButton", SolveButton);
    rect("LevelsButton", LevelsButton);
    rect("PuzzleHit", PuzzleHit);
    rect("DesignHit", DesignHit);
    rect("ClearCodeButton", ClearCodeButton);
    rect("PasteCodeButton", PasteCodeButton);
    rect("SaveCodeButton", SaveCodeButton);
    rect("CodeToLevelArrow", CodeToLevelArrow);
    rect("LevelToCodeArrow", LevelToCodeArrow);
    rect("TooltipStrip", TooltipStrip);
    // The code box and its digits up to where the caret blinks after the last digit of a line.
    int caretX = CodeFirstDigit.x + CodeDigitPitchX * (CodeDigitsPerLine - 1) + CaretOffset.x;
    rect("CodeBoxBeforeCaret", {CodeBox.x, CodeBox.y, caretX - CodeBox.x, PanelCodeBox.rect.h});
    rect("PanelClose", atPanel(CloseOffset, PanelRest));
    rect("PanelGameTab", atPanel(GameTabOffset, PanelRest));
    rect("PanelCustomTab", atPanel(CustomTabOffset, PanelRest));
    for (int i = 0; i < LevelsPerPage; i++) {
        char name[32];
        std::snprintf(name, sizeof name, "PanelLevel%d", i + 1);
        rect(name, atPanel(levelButtonOffset(i / PanelColumns, i % PanelColumns), PanelRest));
    }
    point("CompleteBanner", CompleteBanner);
    point("FailedBanner", FailedBanner);
    point("PuzzlePicture", PuzzlePicture);
    point("CodeBox", CodeBox);
    point("PanelRest", PanelRest);
    point("GridCentre", GridCentre);
    point("MenuLogo", MenuLogo);
    picture("UiComplete", UiComplete);
    picture("BackdropPuzzle", BackdropPuzzle);
    picture("PanelCodeBox", PanelCodeBox);
    picture("UiLevelButtonSolved", UiLevelButton[static_cast<int>(LevelState::Solved)]);
    readProgressText(nullptr, 0);
    for (int i = 0; i < LevelsPerPage; i++) {
        startLevel(i, game.levels[0][i].code);
        std::printf("board %d %d %d %d %d\n", i + 1, game.gridOriginX, game.gridOriginY,
                    game.gridWidth, game.gridHeight);
    }
    return 0;
}
