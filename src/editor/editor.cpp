// The editor's logic: it edits the play screen's board and the code box. While the level panel
// is open (choosing the slot to save into) every control here rests.
#include "editor/editor.h"

#include "app/game_state.h"
#include "codes/level_code.h"
#include "editor/designer.h"
#include "input/input.h"
#include "input/refuse.h"
#include "input/screen_rects.h"
#include "puzzle/grid.h"
#include "render/text.h"

const int MinFrameSize = 3;  // one interior cell inside the frame
const int MaxFrameSize = 10; // eight interior cells
// The box takes 30 digits, but they may follow a long text (a message, a page of notes), so
// the clipboard's text is read up to 64 KiB, its NUL included; digits beyond are not found.
const int ClipboardCapacity = 64 * 1024;
const int CaretPeriod = 12;

bool mouseOver(const Rect& rect) {
    return hitRect(rect);
}

static int clampRange(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// Every arrow click restarts the blank board, also when the size is already at its limit.
// Only the side of the arrow is brought into range; the other keeps the size it had.
static void resizeBoard(int* size, int step) {
    *size = clampRange(*size + step, MinFrameSize, MaxFrameSize);
    startLevel(EditorBlank, nullptr);
    designBoardEdited();
}

void updateEditor() {
    if (game.panelOpen) {
        return; // a Ctrl+V of this frame is dropped, not kept for later
    }
    // A click on the Paste button pastes too; Ctrl+V and a click in the same frame paste once.
    bool pasteClicked = game.clickActive && mouseOver(PasteCodeButton);
    if (game.pasteRequested || pasteClicked) {
        int before = game.codeLength;
        pasteFromClipboard();
        reportPaste(before);
    }
    if (!game.clickActive) {
        return;
    }
    if (mouseOver(ClearCodeButton)) {
        game.codeLength = 0;
    }
    // Save and Make code into level are not there without a whole code: a click on their
    // places is refused.
    bool complete = game.codeLength == CodeDigits;
    if (mouseOver(SaveCodeButton)) {
        if (complete) {
            game.panelOpen = true;
        } else {
            refuseAt(SaveCodeButton);
        }
    }
    if (mouseOver(CodeToLevelArrow)) {
        if (complete) {
            makeCodeIntoLevel();
        } else {
            refuseAt(CodeToLevelArrow);
        }
    }
    if (mouseOver(LevelToCodeArrow)) {
        encodeLevelCode();
    }
    if (mouseOver(NarrowerArrow)) {
        resizeBoard(&game.gridWidth, -1);
    }
    if (mouseOver(WiderArrow)) {
        resizeBoard(&game.gridWidth, 1);
    }
    if (mouseOver(ShorterArrow)) {
        resizeBoard(&game.gridHeight, -1);
    }
    if (mouseOver(TallerArrow)) {
        resizeBoard(&game.gridHeight, 1);
    }
}

void toggleEditorCell() {
    if (game.panelOpen) {
        return;
    }
    game.hoverCellX =
        clampRange((game.mouseX - game.gridOriginX) / CellSize, 0, game.gridWidth - 1);
    game.hoverCellY =
        clampRange((game.mouseY - game.gridOriginY) / CellSize, 0, game.gridHeight - 1);
    // A press turns the cell over; dragging on with the button and Shift held paints the cells
    // passed, and a drag without Shift turns nothing more.
    if (!game.clickActive) {
        paintAlongDrag();
        return;
    }
    bool turned = false;
    if (hitRect(game.gridOriginX, game.gridOriginY, CellSize * game.gridWidth,
                CellSize * game.gridHeight)) {
        Cell& cell = game.cells[game.hoverCellX][game.hoverCellY];
        turned = cell.kind == CellKind::AnimalA || cell.kind == CellKind::AnimalB;
        if (cell.kind == CellKind::AnimalA) {
            cell.kind = CellKind::AnimalB;
        } else if (cell.kind == CellKind::AnimalB) {
            cell.kind = CellKind::AnimalA;
        } else {
            // The frame keeps its kind: the press is refused.
            refuseAt({game.gridOriginX + CellSize * game.hoverCellX,
                      game.gridOriginY + CellSize * game.hoverCellY, CellSize, CellSize});
        }
    }
    armPainting(turned);
    if (turned) {
        designBoardEdited();
    }
}

void pasteFromClipboard() {
    if (!game.platform.clipboardText) {
        return;
    }
    char text[ClipboardCapacity];
    int length = game.platform.clipboardText(text, ClipboardCapacity);
    // Only the digits count; spaces, line breaks and signs between them are skipped.
    for (int i = 0;
         i < length && i < ClipboardCapacity && text[i] != '\0' && game.codeLength < CodeDigits;
         i++) {
        if (text[i] >= '0' && text[i] <= '9') {
            game.codeDigits[game.codeLength] = (uint8_t)(text[i] - '0');
            game.codeLength++;
        }
    }
}

void makeCodeIntoLevel() {
    char text[CodeDigits + 1];
    for (int i = 0; i < CodeDigits; i++) {
        text[i] = (char)('0' + game.codeDigits[i]);
    }
    text[CodeDigits] = '\0';
    // The index has no meaning on this screen: the editor never stores or unlocks anything.
    startLevel(0, text);
    game.introTimer = IntroDone;
    game.boardEdited = 0; // the board is the box's code now
    designBoardChanged();
}

void animateEditor() {
    game.caretBlink++;
    if (game.caretBlink == CaretPeriod) {
        game.caretBlink = 0;
    }
}

struct EditorTooltip {
    const Rect& rect;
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

void updateEditorTooltip() {
    hideTooltip();
    if (game.panelOpen) {
        return;
    }
    for (const EditorTooltip& tooltip : EditorTooltips) {
        if (mouseOver(tooltip.rect) && (!tooltip.needsFullCode || game.codeLength == CodeDigits)) {
            advanceTooltip(tooltip.text);
            return; // the rectangles do not overlap
        }
    }
    char line[64];
    designerTextLine(line, sizeof line);
    if (line[0] != '\0') {
        advanceTooltip(line);
    }
}
