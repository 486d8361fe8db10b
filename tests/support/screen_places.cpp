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
//   grid W H X Y                  the corner of any grid of W x H cells, frame included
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
    // Where a script rests the pointer so that nothing is hovered: right of every button and
    // grid, above the text line, on every screen.
    point("Away", {290, 200});
    // The pixels the window tests read to tell the screens apart: the top bar's orange (play
    // and editor screens), the inside of the editor's code box, the backdrop's left edge below
    // the bar (dimmed by the intro and the panel), the bottom corners of the open panel's frame
    // and the face of the menu's Puzzle button.
    point("TopBarProbe", {TopBarLeft.x + 135, TopBarLeft.y + 35});
    point("CodeBoxProbe", {CodeBox.x + 38, CodeBox.y + 24});
    rect("BackdropEdgeProbe", {0, 85, 12, 30});
    point("PanelCornerProbeLeft", {PanelRest.x + 3, PanelRest.y + PanelBody.rect.h - 7});
    point("PanelCornerProbeRight",
          {PanelRest.x + PanelBody.rect.w - 10, PanelRest.y + PanelBody.rect.h - 7});
    point("PuzzleFaceProbe", {PuzzleHit.x + PuzzleHit.w / 2, PuzzleHit.y + 10});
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
    for (int width = 3; width <= GridCells - 1; width++) {
        for (int height = 3; height <= GridCells - 1; height++) {
            Point origin = gridOrigin(width, height);
            std::printf("grid %d %d %d %d\n", width, height, origin.x, origin.y);
        }
    }
    return 0;
}
