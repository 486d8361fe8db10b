// The level panel's pictures: the dimming behind it, the Levels button, the body with its tabs
// and close button, and one page of level buttons with their numbers. The pictures lie right
// of the click rectangles by two pixels per slide step, and fade with the slide.
#include "app/game_state.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "panel/panel.h"
#include "render/primitives.h"

const int DimAlphaPerStep = 8;    // 128 shown, 0 hidden
const int PanelAlphaPerStep = 16; // 255 shown, 15 a step before hidden, 0 hidden

// The number of a playable level on its button, inside its rim, so that the button's colour
// still says its state; the digits turn white under the mouse.
static void drawLevelNumber(int n, const Rect& button) {
    bool highlighted = hitRect(button);
    int count = n >= 100 ? 3 : n >= 10 ? 2 : 1;
    int width = ButtonDigitWidth * count + ButtonDigitGap * (count - 1);
    int x = button.x + (button.w - width) / 2;
    int divisor = count == 3 ? 100 : count == 2 ? 10 : 1;
    for (int i = 0; i < count; i++) {
        int digit = n / divisor % 10;
        drawPicture(highlighted ? UiButtonDigitHi[digit] : UiButtonDigit[digit],
                    {x + (ButtonDigitWidth + ButtonDigitGap) * i, button.y + ButtonDigitTop});
        divisor /= 10;
    }
}

void drawPanel() {
    // Slid fully out of view, the dimming and the panel are fully transparent: only the Levels
    // button is drawn.
    bool hidden = game.panelSlide >= PanelSlideSteps;
    if (!hidden) {
        darkenRect(PanelDim, DimAlphaPerStep * (PanelSlideSteps - game.panelSlide));
    }

    bool editor = game.screenMode == ScreenMode::Editor;
    if (!game.panelOpen && !editor) {
        drawButton(ButtonId::ButtonLevels, LevelsButton);
    }
    if (hidden) {
        return;
    }

    int alpha = Opaque - PanelAlphaPerStep * game.panelSlide;
    if (alpha < 0) {
        alpha = 0;
    }
    setSheetAlpha(SheetId::UiSheet, alpha);
    setSheetAlpha(SheetId::PanelSheet, alpha);

    Point at = {game.panelX + PanelDriftPerStep * game.panelSlide, game.panelY};
    drawPicture(PanelBody, atPanel(PanelBodyOffset, at));
    drawPicture(PanelClose, cornerOf(atPanel(CloseOffset, at)));
    if (!editor) {
        drawPicture(game.panelTab == 0 ? PanelGameTab : PanelGameTabOff,
                    cornerOf(atPanel(GameTabOffset, at)));
    }
    drawPicture(game.panelTab == 1 ? PanelCustomTab : PanelCustomTabOff,
                atPanel(CustomTabPictureOffset, at));

    for (int r = 0; r < PanelRows; r++) {
        for (int c = 0; c < PanelColumns; c++) {
            int index = PanelColumns * r + c;
            LevelState state = game.levels[game.panelTab][index].state;
            Rect button = atPanel(levelButtonOffset(r, c), at);
            drawPicture(UiLevelButton[static_cast<int>(state)], cornerOf(button));
            // Custom slots are numbered whatever they hold, for saving into a vacant one.
            if (state == LevelState::Open || state == LevelState::Solved || game.panelTab == 1) {
                drawLevelNumber(index + 1, button);
            }
        }
    }

    setSheetAlpha(SheetId::UiSheet, Opaque);
    setSheetAlpha(SheetId::PanelSheet, Opaque);
}
