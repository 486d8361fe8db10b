// The editor's pictures: the code box, its buttons and arrows, and their tooltips.
#include "editor/editor_screen.h"

#include "app/frame.h"
#include "app/game_state.h"
#include "editor/editor.h"
#include "render/primitives.h"
#include "render/text.h"

const int CaretGlyph = 10; // the font cell after the digits holds a short bar
const int CaretPeriod = 12;
const int CaretHiddenFrames = 5;

static void drawArrow(int sx, int sy, const int rect[4]) {
    blitSheet(UiSheet, sx, sy, 10, 10, rect[0], rect[1]);
}

void drawEditorControls() {
    setSheetAlpha(PanelSheet, 255);
    blitSheet(PanelSheet, 90, 148, 102, 53, 12, 6);

    game.caretBlink++;
    if (game.caretBlink == CaretPeriod) {
        game.caretBlink = 0;
    }
    // Three lines of ten digits, the lines of the code.
    for (int i = 0; i < game.codeLength; i++) {
        drawSmallDigit(16 + 9 * (i % 10), 20 + 12 * (i / 10), game.codeDigits[i], 0);
    }
    // The caret stands just behind the last digit; with an empty box, before the first place.
    if (game.caretBlink >= CaretHiddenFrames) {
        int last = game.codeLength - 1;
        drawSmallDigit(24 + 9 * (last % 10), 22 + 12 * (last / 10), CaretGlyph, 0);
    }

    bool complete = game.codeLength == CodeDigits;
    if (complete) {
        drawButton(ButtonSave, SaveCodeButton[0], SaveCodeButton[1]);
    }
    drawButton(ButtonPasteSmall, PasteCodeButton[0], PasteCodeButton[1]);
    drawButton(ButtonClearSmall, ClearCodeButton[0], ClearCodeButton[1]);

    if (complete) {
        blitSheet(UiSheet, 135, 108, 25, 18, CodeToLevelArrow[0], CodeToLevelArrow[1]);
    }
    blitSheet(UiSheet, 160, 108, 25, 18, LevelToCodeArrow[0], LevelToCodeArrow[1]);

    drawArrow(96, 72, NarrowerArrow);
    drawArrow(106, 72, WiderArrow);
    drawSmallDigit(270, 50, game.gridWidth - 2, 0);
    drawArrow(96, 82, ShorterArrow);
    drawArrow(106, 82, TallerArrow);
    drawSmallDigit(270, 80, game.gridHeight - 2, 0);
}

struct EditorTooltip {
    const int* rect;
    bool needsFullCode; // Save and Make code into level exist only with all 30 digits
    const char* text;
};

const EditorTooltip EditorTooltips[] = {
    {QuitButton, false, "QUIT BACK TO MAIN MENU"},
    {SaveCodeButton, true, "SAVE CODE TO THE CUSTOM LEVEL TAB"},
    {CodeToLevelArrow, true, "MAKE CODE INTO LEVEL"},
    {LevelToCodeArrow, false, "MAKE LEVEL INTO CODE"},
    {ClearCodeButton, false, "CLEAR LEVEL CODE"},
    {PasteCodeButton, false, "PASTE CODE FROM WINDOWS CLIPBOARD"},
    {NarrowerArrow, false, "CHANGE FRAME SIZE"},
    {WiderArrow, false, "CHANGE FRAME SIZE"},
    {ShorterArrow, false, "CHANGE FRAME SIZE"},
    {TallerArrow, false, "CHANGE FRAME SIZE"},
};

void showEditorTooltips() {
    if (game.panelOpen == 1) {
        return;
    }
    for (const EditorTooltip& tooltip : EditorTooltips) {
        if (mouseOver(tooltip.rect) && (!tooltip.needsFullCode || game.codeLength == CodeDigits)) {
            showTooltip(tooltip.text);
            return; // the rectangles do not overlap
        }
    }
}
