// The editor's pictures: the code box, its buttons and arrows, and their tooltips.
#include "editor/editor_screen.h"

#include "app/game_state.h"
#include "editor/designer.h"
#include "input/screen_rects.h"
#include "render/primitives.h"
#include "render/text.h"

const int CaretGlyph = 10; // the font cell after the digits holds a short bar
const int CaretHiddenFrames = 5;

// The place of digit i of the code box.
static Point codeDigitPlace(int i) {
    return {CodeFirstDigit.x + CodeDigitPitchX * (i % CodeDigitsPerLine),
            CodeFirstDigit.y + CodeDigitPitchY * (i / CodeDigitsPerLine)};
}

void drawEditorControls() {
    setSheetAlpha(SheetId::PanelSheet, Opaque);
    drawPicture(PanelCodeBox, CodeBox);

    // Three lines of ten digits, the lines of the code.
    for (int i = 0; i < game.codeLength; i++) {
        Point at = codeDigitPlace(i);
        drawSmallDigit(at.x, at.y, game.codeDigits[i], false);
    }
    // The caret stands just behind the last digit; with an empty box, before the first place.
    if (game.caretBlink >= CaretHiddenFrames) {
        Point at = codeDigitPlace(game.codeLength - 1);
        drawSmallDigit(at.x + CaretOffset.x, at.y + CaretOffset.y, CaretGlyph, false);
    }

    bool complete = game.codeLength == CodeDigits;
    if (complete) {
        drawButton(ButtonId::ButtonSave, SaveCodeButton);
    }
    drawButton(ButtonId::ButtonPasteSmall, PasteCodeButton);
    drawButton(ButtonId::ButtonClearSmall, ClearCodeButton);

    if (complete) {
        drawPicture(UiCodeToLevel, cornerOf(CodeToLevelArrow));
    }
    drawPicture(UiLevelToCode, cornerOf(LevelToCodeArrow));
    // The board's code is one click away.
    if (boardDiffersFromCode()) {
        drawText(LevelToCodeMark.x, LevelToCodeMark.y, "<", true);
    }

    drawPicture(UiArrowLeft, cornerOf(NarrowerArrow));
    drawPicture(UiArrowRight, cornerOf(WiderArrow));
    drawSmallDigit(WidthDigit.x, WidthDigit.y, game.gridWidth - 2, false);
    drawPicture(UiArrowUp, cornerOf(ShorterArrow));
    drawPicture(UiArrowDown, cornerOf(TallerArrow));
    drawSmallDigit(HeightDigit.x, HeightDigit.y, game.gridHeight - 2, false);
}

void showEditorTooltips() {
    drawTooltip();
}
