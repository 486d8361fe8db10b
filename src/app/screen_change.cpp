// The screen changes, each in one place: the sound it makes, the level it starts, what of the
// panel, the path and the editor it resets.
#include "app/screen_change.h"

#include "audio/sound.h"
#include "editor/designer.h"
#include "editor/editor.h"
#include "panel/panel.h"
#include "puzzle/grid.h"

void enterStartScreen() {
    game.pathLength = 0;
    game.screenMode = ScreenMode::Menu;
    game.quitRequested = false;
}

void changeScreen(ScreenChange change, const char* code) {
    switch (change) {
    case ScreenChange::MenuToPlay:
        playSound(SoundId::Start);
        startLevel(0, game.levels[0][0].code);
        game.currentPage = 0;
        game.screenMode = ScreenMode::Play;
        break;
    case ScreenChange::MenuToEditor:
        playSound(SoundId::Start);
        game.gridWidth = 4;
        game.gridHeight = 4;
        startLevel(EditorBlank, nullptr);
        game.codeLength = 0;
        game.screenMode = ScreenMode::Editor;
        startDesigning();
        break;
    case ScreenChange::ToMenu:
        playSound(SoundId::ByeBye);
        game.screenMode = ScreenMode::Menu;
        break;
    case ScreenChange::DesignTrial:
        // Must come before startLevel, which puts the trial level on the board;
        // restoreDesignAfterTrial brings the kept design back on TrialToEditor.
        keepDesignForTrial();
        playSound(SoundId::Start);
        // This page also stops Enter in pressKey from going on to a built-in level after a
        // Complete.
        game.currentPage = TrialPage;
        startLevel(0, game.trialRecord.code);
        game.screenMode = ScreenMode::Play;
        break;
    case ScreenChange::TrialToEditor:
        playSound(SoundId::ByeBye);
        restoreDesignAfterTrial();
        game.screenMode = ScreenMode::Editor;
        break;
    case ScreenChange::CodeToEditor:
        for (int i = 0; i < CodeDigits; i++) {
            // The character '7' becomes the number 7. The caller must pass CodeDigits decimal
            // digits, a text that levelCodeTextIsValid accepts; the null default serves only the
            // other changes.
            game.codeDigits[i] = (uint8_t)(code[i] - '0');
        }
        // The digits and their full length are in place before makeCodeIntoLevel runs below.
        game.codeLength = CodeDigits;
        game.designOnTrial = false;
        game.screenMode = ScreenMode::Editor;
        startDesigning();
        makeCodeIntoLevel();
        break;
    }
    // Every change ends here with screenMode already set; enterStartScreen does not pass through
    // it.
    resetPanel();
}
