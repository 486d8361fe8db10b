// The one process-wide record of velmora: every field of every subsystem, grouped by owner.
//
// Index
//   1. shared types and constants
//   2. platform hooks (how the SDL edge reaches the core)
//   3. GameState, section by section: shell, input, grid, path, flips, level table,
//      presentation, panel, tooltip, editor, designer, menu, sound, hint, settings, drawing,
//      platform hooks
//
// Nothing in here names SDL: the library's handles live in the SDL edge's own record
// (platform/sdl/platform_sdl.h), so the rules, codes, level table and progress file build and
// test without a window or a sound device.
#pragma once

#include <cstdint>

#include "input/keys.h"

// ---- 1. shared types and constants -----------------------------------------------------------

enum class ScreenMode : int32_t { Play = 0, Menu = 1, Editor = 4 };

enum class CellKind : int32_t { Empty = 0, Frame = 1, AnimalA = 2, AnimalB = 3 };

enum class LevelState : int32_t { Vacant = 0, Locked = 1, Open = 2, Solved = 3 };

// The screens a keyboard focus belongs to (keyboard/focus.h): each has its own controls, and
// the focus is hidden and put back on its first control whenever the screen on view changes.
enum class FocusScreen : int32_t {
    NoFocusScreen = 0,
    MenuFocus,
    BoardFocus,
    PanelFocus,
    EditorFocus
};

// How a played level came out: decided once nothing in the grid animates after the commit.
enum class LevelResult : int32_t { Failed = -1, Pending = 0, Complete = 1 };

// The editor's verdict on a board: whether some path wins it.
enum class Solvability : int32_t { NoAnimal = -1, NoWinningPath = 0, Solvable = 1 };

// The sound effects (audio/sound_list.h names them).
enum class SoundId {
#define SOUND(id, file) id,
#include "audio/sound_list.h"
#undef SOUND
};
const int SoundCount = 0
#define SOUND(id, file) +1
#include "audio/sound_list.h"
#undef SOUND
    ;

// The sheets in load order (render/sheet_list.h names them).
enum class SheetId {
#define SHEET(id, file) id,
#include "render/sheet_list.h"
#undef SHEET
};
const int SheetCount = 0
#define SHEET(id, file) +1
#include "render/sheet_list.h"
#undef SHEET
    ;
// A sheet's place in the tables kept by sheet (the platform's, the sheets' alphas).
inline int sheetIndex(SheetId sheet) {
    return static_cast<int>(sheet);
}

// The window's size in pixels, at scale 1.
const int WindowWidth = 300, WindowHeight = 315;

// What a call that can fail came to: done, or refused (a blit the library turned down).
enum class Result { Done = 0, Refused = 1 };

// A rectangle (x, y, width, height) in pixels: on a sheet, or on the window.
struct Rect {
    int x, y, w, h;
};

// A point in window pixels: where the top-left corner of a picture goes.
struct Point {
    int x, y;
};

struct Cell {
    CellKind kind;
    int32_t flipTimer;  // frames left of a running flip, 0 = not flipping
    int32_t clearTimer; // frames left of a running clear, 0 = not clearing
};

struct PathPoint {
    int32_t x; // grid column, frame included
    int32_t y; // grid row, frame included
};

const int GridCells = 11;      // the cell array is 11 x 11; a grid uses at most 10 x 10 of it
const int CellSize = 23;       // pixels per cell side
const int MaxPathLength = 200; // capacity of a path and of a stored solution
const int LevelsPerPage = 100;
const int PageCount = 2;         // page 0 the built-in levels, page 1 the custom slots
const int TrialPage = PageCount; // currentPage while the editor's design is played
const int CodeDigits = 30;
const int EditorBlank = -2; // level index of the editor's blank board
const int IntroDone = 960;  // introTimer when the level intro is over
const int KeyCount = 512;
const int MaxSoundRequests = 32;
const int MaxKeyPresses = 16;

struct LevelRecord {
    LevelState state;
    char code[32];          // 30 digits and a NUL; the last byte is spare
    int32_t solutionLength; // valid entries of solution, 0..200
    PathPoint solution[MaxPathLength];
};

// What the editor holds of a design: the board with its pair of animals, and the code box.
struct DesignBoard {
    Cell cells[GridCells][GridCells];
    int gridWidth, gridHeight, gridOriginX, gridOriginY;
    int spriteA, spriteB;
    int currentLevel, currentPage;
    uint8_t codeDigits[CodeDigits];
    int codeLength;
};

// One step of a frame's drawing, as the drawing primitives hand it to the platform.
enum class DrawKind : int32_t { FillDraw = 0, BlitDraw = 1, DarkenDraw = 2 };

struct DrawCommand {
    DrawKind kind;
    int32_t sheet, alpha; // a blit's sheet and the alpha it is drawn at; a darkening's alpha
    int32_t sx, sy, w, h; // a blit's sheet rectangle; a darkening's rectangle in sx..h
    int32_t dx, dy;       // where a blit's corner lands
    int32_t reported;     // a refused blit is written to standard error
};

// The longest frames seen draw about 700 steps (the panel's page of buttons and numbers over
// the editor, the tooltip typed out). A frame that draws more is drawn step by step.
const int MaxDrawCommands = 2048;

struct DrawList {
    int count;
    bool overflowed; // more steps than fit: they went to the platform one by one
    DrawCommand commands[MaxDrawCommands];
};

// ---- 2. platform hooks -------------------------------------------------------------------------

enum class InputEventType {
    NoEvent = 0,
    KeyDownEvent,
    KeyUpEvent,
    MouseMotionEvent,
    MouseButtonDownEvent,
    QuitEvent
};

// One input event as the core sees it, read from the media library's queue by the platform.
struct InputEvent {
    InputEventType type;
    GameKey sym; // key symbol of a key event
    int x, y;    // mouse position of a motion event
    int buttons; // button state bits of a motion event (1 = left held)
    int button;  // the pressed button of a button event: 1 left, 2 middle, 3 right
};

// The few things the core asks of the platform. Every hook may be null: a null event source
// has no events, null drawing hooks draw nothing, a null clipboard is empty. Tests install
// their own hooks to feed events and to watch blits.
struct PlatformHooks {
    int (*nextEvent)(InputEvent* event);    // 1 and fills event, or 0 when the queue is empty
    int (*joystickButton)(int button);      // current state of a button of joystick 0
    int (*joystickAxis)(int axis);          // current value of an axis of joystick 0
    void (*fillScreen)();                   // the whole screen black
    void (*clearRows)(int top, int bottom); // the screen's rows top .. bottom - 1 black
    // From here on, drawing reaches only the screen's rows top .. bottom - 1 (all of them again
    // with 0, WindowHeight): every blit and darkening is cut to them, as the library cuts a
    // blit to its clip rectangle.
    void (*clipRows)(int top, int bottom);
    int (*blit)(int sheet, int sx, int sy, int w, int h, int dx, int dy); // < 0 on failure
    void (*setSheetAlpha)(int sheet, int alpha);                          // 0..255
    // Draws `across` opaque blits of the sheet's rectangle side by side along a row, the first
    // at (dx, dy) and each next one w to the right, exactly as those blits would, and tells
    // whether it did; false when it drew nothing and the blits are to be drawn one by one.
    bool (*blitAcross)(int sheet, int sx, int sy, int w, int h, int dx, int dy, int across);
    // True when an opaque blit of the sheet's rectangle draws every pixel of it: the rectangle
    // lies inside the sheet and holds no key pixel.
    bool (*rectOpaque)(int sheet, int sx, int sy, int w, int h);
    // Darkens the screen inside (x, y, w, h), clipped to the screen, exactly as the black block
    // of the BackdropSheet (156, 250, 100, 100) drawn over it at alpha 1..254 would: every edge
    // gives the pixels its own blits would give, with no blit of its own.
    void (*darkenRect)(int x, int y, int w, int h, int alpha);
    const char* (*errorText)();                       // the media library's current error
    int (*clipboardText)(char* buffer, int capacity); // text length, or -1 when there is none
    bool (*copyToClipboard)(const char* text);        // true once the clipboard holds the text
    // Every frame's list is drawn, even one that is the list the screen shows already.
    bool drawEveryFrame;
    // Storage: writes the whole level table where the next start reads it; false when it was
    // not saved (progress/progress_file.h). Null keeps the table in memory only.
    bool (*saveProgress)();
};

// ---- 3. the record ---------------------------------------------------------------------------

struct GameState {
    // -- shell: modes and pacing
    ScreenMode screenMode;
    bool quitRequested;      // Esc or window close; the loop ends after this frame
    bool slowMotion;         // F1 on, F2 off: 50 ms frames instead of 16
    uint32_t lastFrameTicks; // tick count at the end of the previous frame's wait
    uint32_t frameCount;     // frames run since start-up (for tools and tests)

    // -- input: read once per frame by every screen
    int mouseX, mouseY;   // position of the last motion event
    bool clickActive;     // left press, or a drag with the left button held (not in the Editor)
    bool leftPressed;     // a left press this frame, not a drag
    bool commitRequested; // a right press this frame: the frame's logic commits the path
    GameKey lastKey;      // symbol of the latest key press; KeyNone after any release
    uint8_t keyState[KeyCount];     // 0x80 while held
    bool joystickPresent;           // joystick 0 was opened at start-up
    uint8_t codeDigits[CodeDigits]; // the editor's code box, digit values 0..9
    int codeLength;                 // digits in the code box, 0..30
    bool digitLatch;                // a digit was taken for the key press now in lastKey
    int backspaceRepeat;            // frames until a held backspace deletes again
    bool pasteRequested;            // Ctrl+V this frame
    bool pasteLatch;                // the current Ctrl+V press has been reported

    // -- grid: the board and its level start
    Cell cells[GridCells][GridCells]; // indexed by column, then row
    int gridWidth, gridHeight;        // grid size with the frame: interior + 2
    int gridOriginX, gridOriginY;     // window position of cell (0, 0)
    int spriteA, spriteB;             // TileSheet columns drawn for the two animal kinds
    int introTimer;                   // 0..960 in steps of 8; 960 = the intro is over
    int currentLevel;                 // index of the level started, or EditorBlank
    uint32_t randomState;             // our own generator for the animal pairs, never seeded

    // -- path: the player's move
    PathPoint path[MaxPathLength];
    int pathLength;
    int hoverCellX, hoverCellY; // the grid cell under the mouse, clamped into the grid

    // -- flips, clears and verdict
    bool committed;      // the path was committed; no path input until the next level start
    int committedLength; // pathLength at the commit; the points stay in path
    LevelResult result;

    // -- level table
    LevelRecord levels[PageCount][LevelsPerPage];
    int currentPage;                      // page of the current record; currentLevel is its index
    char builtInCodes[LevelsPerPage][32]; // the built-in code table, 30 digits and a NUL each
    char defaultCustomCode[32];           // custom slot 0 on a fresh start
    char progressPath[256];               // the progress file, "velmora.cfg" in the working dir

    // -- presentation: play screen animation
    int playScrollX, playScrollY; // backdrop drift
    int pathPulse;                // path arrow phase, -49..46
    int bannerAlpha;              // fade-in of the result banner
    int introSlide, introAlpha;   // the intro layer's slide and alpha, set by its animation
    int headerSlide, headerAlpha; // the level header's, likewise
    int introDimAlpha;            // the intro's dimming this frame; 0 once the intro is over

    // -- level panel
    bool panelOpen;         // while the panel is wanted open
    int panelSlide;         // 0 shown .. 16 hidden
    int panelX, panelY;     // the panel's reference point, 15 and 30
    int panelTab;           // 0 the built-in page, 1 the custom page
    int panelAutoOpenDelay; // countdown to the panel opening by itself after a completion

    // -- refusal: the outline around what a refused click aimed at
    Rect refusedRect;
    int refusalFrames; // frames it still shows, 0 = none

    // -- tooltip
    char tooltipText[256];
    int tooltipShown;  // characters revealed, 0..255
    bool tooltipOn;    // a control with a text is hovered this frame
    int tooltipLength; // characters of tooltipText drawn this frame

    // -- editor
    int caretBlink; // 0..11

    // -- designer: the editor's verdict, text line, painting, trial play and slot undo
    bool leftButtonHeld;        // the left button went down, and no motion since said it is up
    CellKind paintKind;         // the kind a drag paints, Empty when no drag paints
    int paintCellX, paintCellY; // the last cell the drag reached
    uint32_t verdictSerial;     // the board whose verdict was asked for last; 0 before any
    int verdictStage;           // of that board: 0 deciding, 1 decided, 2 rated, -1 not offered
    Solvability verdictSolvable;
    int verdictWins;         // winning flip sets
    int verdictDifficulty;   // the difficulty the level tool gives
    int verdictAge;          // Editor frames since it was asked for
    bool showVerdict;        // the text line holds the verdict, not editorMessage
    bool boardEdited;        // a cell or the size changed since the code box last changed
    int editedFrames;        // Editor frames since then: the text line's turn for saying it
    char editorMessage[48];  // what the last action said
    bool designKeyLatch;     // the P or Ctrl+Z press now held has been taken
    bool designOnTrial;      // P plays the design; Quit brings the editor back
    LevelRecord trialRecord; // the design as the current record while it is played
    DesignBoard keptDesign;  // the editor's board while the design is played
    bool undoHeld;           // the last save into a slot can be undone
    int undoSlot;            // the custom slot it went into
    LevelRecord undoBefore;  // that slot before the save
    LevelRecord undoAfter;   // and right after it: undone only while the slot still holds it
    // the code box as the designer last saw it: a change of it ends boardEdited
    uint8_t boxSeen[CodeDigits];
    int boxSeenLength;

    // -- menu
    int menuScrollX, menuScrollY;
    bool menuHoverPuzzle, menuHoverDesign;
    bool palMode; // the two plain blocks replace the animals

    // -- sound: what the logic asked for this frame; the platform plays it
    SoundId soundRequests[MaxSoundRequests];
    int soundRequestCount;

    // -- keys of our own: presses seen this frame, in order (H, Enter, N, Space, M)
    GameKey keyPresses[MaxKeyPresses];
    int keyPressCount;

    // -- focus: play without a mouse (keyboard/focus.h). While the focus shows, the logic reads
    //    its control's centre as the mouse position; the mouse's own position waits in
    //    pointerX/Y.
    bool focusShown;         // an arrow key (or Tab) showed it; moving the mouse hides it
    FocusScreen focusScreen; // the screen the focus below belongs to
    int focusIndex;          // the focused control of that screen; -1 the editor's board
    int cursorX, cursorY;    // the grid cursor, frame cells included
    bool pointerBorrowed;    // mouseX/Y hold a position of the focus, not of the mouse
    int pointerX, pointerY;  // the mouse's position by its last motion event
    int keyPressesSteered;   // keyPresses of this frame the focus has looked at

    // -- hint: a winning path planned when the level starts, shown run by run as a ghost
    uint32_t hintSerial;               // the plan asked for the board on screen; 0 before
    bool hintPlanned;                  // that plan is taken into the fields below
    bool hintSolvable;                 // the solver found a winning path for this board
    PathPoint hintBase[MaxPathLength]; // that path, from its start
    int hintBaseLength;
    PathPoint hintPath[MaxPathLength]; // the path the ghost shows: the base, or one that
    int hintLength;                    // extends the player's runs
    int hintRuns;                      // runs of hintPath shown; 0 = no hint on screen

    // -- settings of our own, kept beside the progress file
    bool muted;             // M: no sound is played
    bool settingsChanged;   // a setting changed this frame; the edge writes the file
    char settingsPath[280]; // the settings file, named after the progress file's directory

    // -- drawing: the frame's list of what it draws and the list the screen shows, so that a
    //    frame like the one before is not drawn again (render/draw_list.h)
    DrawList drawLists[2];
    int drawListNow;               // the list this frame records into
    bool recordingFrame;           // between the start and the end of drawFrame
    bool shownListWhole;           // the other list was drawn whole, no blit refused
    int sheetAlpha[SheetCount];    // each sheet's alpha as drawing last set it
    int platformAlpha[SheetCount]; // and as the platform was last told

    // -- platform hooks (null in tests without a window); the library's handles stay in the
    //    platform's own record
    PlatformHooks platform;
};

extern GameState game;

// Puts the whole record into its program-start state (hooks and handles empty).
void resetGameState();
