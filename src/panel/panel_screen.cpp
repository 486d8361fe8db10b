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

// The number of a playable level on its button; the digits turn white under the mouse. The
// hundredth has three digits 6 pixels apart, their outlines overlapping, so that the number
// stays inside its 20-pixel button.
static void drawLevelNumber(int n, const Rect& button) {
    int x = button.x, y = button.y;
    bool highlighted = hitRect(button);
    if (n <= 9) {
        drawSmallDigit(x + OneDigitX, y, n, highlighted);
    } else if (n <= 99) {
        drawSmallDigit(x + TensDigitX, y, n / 10, highlighted);
        drawSmallDigit(x + UnitsDigitX, y, n % 10, highlighted);
    } else {
        drawSmallDigit(x, y, 1, highlighted);
        drawSmallDigit(x + HundredsPitch, y, 0, highlighted);
        drawSmallDigit(x + 2 * HundredsPitch, y, 0, highlighted);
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
        drawButton(ButtonLevels, LevelsButton);
    }
    if (hidden) {
        return;
    }

    int alpha = Opaque - PanelAlphaPerStep * game.panelSlide;
    if (alpha < 0) {
        alpha = 0;
    }
    setSheetAlpha(FontSheet, alpha);
    setSheetAlpha(UiSheet, alpha);
    setSheetAlpha(PanelSheet, alpha);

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

    setSheetAlpha(UiSheet, Opaque);
    setSheetAlpha(FontSheet, Opaque);
    setSheetAlpha(PanelSheet, Opaque);
}
