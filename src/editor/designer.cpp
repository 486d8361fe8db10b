// The designer's additions to the editor. The text line is the tooltip strip: a hovered
// control's tooltip wins, and otherwise it shows the verdict on the board or what the last
// action said, whichever came later.
#include "editor/designer.h"

#include "codes/level_code.h"
#include "editor/design_verdict.h"
#include "editor/verdict_worker.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "progress/level_table.h"
#include "progress/progress_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Characters that fit in the text line from its left margin to the window's right edge: a
// glyph is 8 pixels wide and the next starts 7 pixels on.
const int TextLineCharacters = (WindowWidth - TooltipText.x - 8) / 7 + 1;

// Frames a verdict may take before the text line says it is still coming: most boards are
// rated within a frame, and a word shown for one frame only flickers.
const int VerdictPatience = 6;

// The text line gives the warning that the board differs from the code in the box every
// other turn of this many frames, the verdict or the last message first.
const int WarningTurnFrames = 150;

static void noteCodeBox() {
    std::memcpy(game.boxSeen, game.codeDigits, sizeof game.boxSeen);
    game.boxSeenLength = game.codeLength;
}

void startDesigning() {
    game.showVerdict = false;
    game.editorMessage[0] = '\0';
    game.paintKind = CellKind::Empty;
    game.boardEdited = false;
    noteCodeBox();
}

void designBoardChanged() {
    game.showVerdict = true;
    askVerdict(designOnBoard());
}

void designBoardEdited() {
    game.boardEdited = 1;
    game.editedFrames = 0;
    designBoardChanged();
}

// Typing, a paste, Clear or Make level into code: the box holds what the player chose to keep
// from now on.
static void followCodeBox() {
    if (game.codeLength != game.boxSeenLength ||
        std::memcmp(game.codeDigits, game.boxSeen, (size_t)game.codeLength) != 0) {
        game.boardEdited = 0;
        noteCodeBox();
    }
}

bool boardDiffersFromCode() {
    if (!game.boardEdited || game.codeLength != CodeDigits) {
        return false;
    }
    uint8_t board[CodeDigits];
    boardCodeDigits(board);
    return std::memcmp(board, game.codeDigits, sizeof board) != 0;
}

void sayInTextLine(const char* text) {
    std::snprintf(game.editorMessage, sizeof game.editorMessage, "%s", text);
    game.showVerdict = false;
}

void reportPaste(int before) {
    int taken = game.codeLength - before;
    char text[48];
    if (taken > 0) {
        std::snprintf(text, sizeof text, "PASTED %d DIGIT%s", taken, taken == 1 ? "" : "S");
    } else if (before == CodeDigits) {
        std::snprintf(text, sizeof text, "THE CODE BOX IS FULL");
    } else {
        std::snprintf(text, sizeof text, "NO DIGITS IN THE CLIPBOARD");
    }
    sayInTextLine(text);
}

// ---- painting -------------------------------------------------------------------------------

static bool shiftHeld() {
    return inputDown(GameKey::KeyLeftShift) || inputDown(GameKey::KeyRightShift);
}

void armPainting(bool turnedCell) {
    game.paintKind = CellKind::Empty;
    if (turnedCell && shiftHeld()) {
        game.paintKind = game.cells[game.hoverCellX][game.hoverCellY].kind;
        game.paintCellX = game.hoverCellX;
        game.paintCellY = game.hoverCellY;
    }
}

// a / b rounded to the nearest whole number, halves away from zero; b > 0.
static int roundedQuotient(int a, int b) {
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

static bool paintCell(int x, int y) {
    Cell& cell = game.cells[x][y];
    bool animal = cell.kind == CellKind::AnimalA || cell.kind == CellKind::AnimalB;
    if (!animal || cell.kind == game.paintKind) {
        return false;
    }
    cell.kind = game.paintKind;
    return true;
}

void paintAlongDrag() {
    if (!game.leftButtonHeld || !shiftHeld()) {
        game.paintKind = CellKind::Empty;
    }
    if (game.paintKind == CellKind::Empty) {
        return;
    }
    // The mouse may cross several cells between two frames: every cell on the straight line
    // from the last one reached is painted. Frame cells keep their kind.
    int dx = game.hoverCellX - game.paintCellX;
    int dy = game.hoverCellY - game.paintCellY;
    int steps = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
    bool changed = false;
    for (int i = 1; i <= steps; i++) {
        changed = paintCell(game.paintCellX + roundedQuotient(dx * i, steps),
                            game.paintCellY + roundedQuotient(dy * i, steps)) ||
                  changed;
    }
    game.paintCellX = game.hoverCellX;
    game.paintCellY = game.hoverCellY;
    if (changed) {
        designBoardEdited();
    }
}

// ---- the verdict and the keys -----------------------------------------------------------

bool updateDesigner() {
    collectVerdict();
    if (game.verdictAge < VerdictPatience) {
        game.verdictAge++;
    }
    followCodeBox();
    if (game.boardEdited) {
        game.editedFrames = (game.editedFrames + 1) % (2 * WarningTurnFrames);
    }
    bool play = inputDown(GameKey::KeyP);
    bool undo = inputDown(GameKey::KeyZ) && inputDown(GameKey::KeyLeftCtrl);
    bool copy = inputDown(GameKey::KeyC) && inputDown(GameKey::KeyLeftCtrl);
    if (!play && !inputDown(GameKey::KeyZ) && !inputDown(GameKey::KeyC)) {
        game.designKeyLatch = false;
        return false;
    }
    if (game.designKeyLatch || game.panelOpen || !(play || undo || copy)) {
        return false;
    }
    game.designKeyLatch = true;
    if (undo) {
        undoSlotSave();
        return false;
    }
    if (copy) {
        copyBoardCode();
        return false;
    }
    return true;
}

void copyBoardCode() {
    char text[CodeDigits + 1];
    boardCodeText(text);
    bool copied = game.platform.copyToClipboard && game.platform.copyToClipboard(text);
    sayInTextLine(copied ? "CODE COPIED" : "NO CLIPBOARD TO COPY TO");
}

static void verdictOrMessage(char* text, int capacity);

void designerTextLine(char* text, int capacity) {
    verdictOrMessage(text, capacity);
    if (boardDiffersFromCode() && (text[0] == '\0' || game.editedFrames >= WarningTurnFrames)) {
        std::snprintf(text, (size_t)capacity, "BOARD DIFFERS FROM THE CODE IN THE BOX");
    }
}

static void verdictOrMessage(char* text, int capacity) {
    text[0] = '\0';
    if (!game.showVerdict) {
        std::snprintf(text, (size_t)capacity, "%s", game.editorMessage);
        return;
    }
    bool patient = game.verdictAge < VerdictPatience;
    if (game.verdictStage < 0) {
        return;
    }
    if (game.verdictStage == 0) {
        std::snprintf(text, (size_t)capacity, "%s", patient ? "" : "FINDING OUT IF IT CAN BE WON");
    } else if (game.verdictSolvable == Solvability::NoAnimal) {
        std::snprintf(text, (size_t)capacity, "NO ANIMAL ON THE BOARD");
    } else if (game.verdictSolvable == Solvability::NoWinningPath) {
        std::snprintf(text, (size_t)capacity, "NO PATH WINS THIS BOARD - P PLAYS IT");
    } else if (game.verdictStage == 1) {
        std::snprintf(text, (size_t)capacity, "%s",
                      patient ? "" : "CAN BE WON - COUNTING THE WAYS");
    } else {
        // The ways are the winning flip sets and the difficulty that of the level tool. The
        // dashes draw as gaps; with longer figures they lose the spaces around them, so that
        // the line still fits in the window.
        const char* formats[] = {"%d WAY%s TO WIN - DIFFICULTY %d - P PLAYS IT",
                                 "%d WAY%s TO WIN-DIFFICULTY %d-P PLAYS IT"};
        for (const char* format : formats) {
            int length = std::snprintf(text, (size_t)capacity, format, game.verdictWins,
                                       game.verdictWins == 1 ? "" : "S", game.verdictDifficulty);
            if (length <= TextLineCharacters) {
                break;
            }
        }
    }
}

// ---- trying the design --------------------------------------------------------------------

static void keepDesign(DesignBoard* kept) {
    std::memcpy(kept->cells, game.cells, sizeof game.cells);
    kept->gridWidth = game.gridWidth;
    kept->gridHeight = game.gridHeight;
    kept->gridOriginX = game.gridOriginX;
    kept->gridOriginY = game.gridOriginY;
    kept->spriteA = game.spriteA;
    kept->spriteB = game.spriteB;
    kept->currentLevel = game.currentLevel;
    kept->currentPage = game.currentPage;
    std::memcpy(kept->codeDigits, game.codeDigits, sizeof game.codeDigits);
    kept->codeLength = game.codeLength;
}

static void restoreDesign(const DesignBoard& kept) {
    std::memcpy(game.cells, kept.cells, sizeof game.cells);
    game.gridWidth = kept.gridWidth;
    game.gridHeight = kept.gridHeight;
    game.gridOriginX = kept.gridOriginX;
    game.gridOriginY = kept.gridOriginY;
    game.spriteA = kept.spriteA;
    game.spriteB = kept.spriteB;
    game.currentLevel = kept.currentLevel;
    game.currentPage = kept.currentPage;
    std::memcpy(game.codeDigits, kept.codeDigits, sizeof game.codeDigits);
    game.codeLength = kept.codeLength;
}

void keepDesignForTrial() {
    keepDesign(&game.keptDesign);
    game.paintKind = CellKind::Empty;
    LevelRecord& record = game.trialRecord;
    record = LevelRecord{};
    record.state = LevelState::Open;
    boardCodeText(record.code);

    game.designOnTrial = true;
}

void restoreDesignAfterTrial() {
    game.designOnTrial = false;
    game.paintKind = CellKind::Empty; // the press on Quit starts no drag
    restoreDesign(game.keptDesign);
    // What the play left of its move goes, as at any of the editor's own level starts.
    game.introTimer = IntroDone;
    game.pathLength = 0;
    game.committed = false;
    game.result = LevelResult::Pending;
    game.panelAutoOpenDelay = 0;
}

// ---- saving into a slot and undoing it -------------------------------------------------

void saveDesignIntoSlot(int slot) {
    // Save stores the code box: a board edited since says so after the slot.
    bool differs = boardDiffersFromCode();
    game.undoBefore = game.levels[1][slot];
    saveCodeIntoSlot(slot);
    saveProgress();
    game.undoAfter = game.levels[1][slot];
    game.undoSlot = slot;
    game.undoHeld = true;
    char text[48];
    if (differs) {
        // The shorter wording for the slots of two and three digits.
        const char* formats[] = {"SAVED IN SLOT %d - BOX CODE, NOT THE BOARD",
                                 "SAVED IN SLOT %d - BOX CODE, NOT BOARD"};
        for (const char* format : formats) {
            if (std::snprintf(text, sizeof text, format, slot + 1) <= TextLineCharacters) {
                break;
            }
        }
    } else {
        std::snprintf(text, sizeof text, "SAVED IN SLOT %d", slot + 1);
    }
    sayInTextLine(text);
}

void undoSlotSave() {
    if (!game.undoHeld) {
        sayInTextLine("NOTHING TO UNDO");
        return;
    }
    game.undoHeld = false;
    LevelRecord& record = game.levels[1][game.undoSlot];
    char text[48];
    // Solving the slot's level since the save changed it: that is not undone.
    if (std::memcmp(&record, &game.undoAfter, sizeof record) != 0) {
        std::snprintf(text, sizeof text, "SLOT %d CHANGED SINCE THE SAVE", game.undoSlot + 1);
        sayInTextLine(text);
        return;
    }
    record = game.undoBefore;
    saveProgress();
    std::snprintf(text, sizeof text, "SLOT %d RESTORED", game.undoSlot + 1);
    sayInTextLine(text);
}
