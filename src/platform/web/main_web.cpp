// Program entry in the browser: start-up in the desktop's order, then the frames at their
// ticks (pacing_web.cpp). Progress lives in /velmora, which the page mounts from its stored
// copy before this runs; a level link (#<30 digits>) opens the editor with that level on the
// board.
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "app/screen_change.h"
#include "codes/level_code.h"
#include "editor/editor.h"
#include "platform/web/platform_web.h"
#include "progress/progress_file.h"
#include "puzzle/grid.h"
#include "settings/settings.h"

#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

extern "C" {
void webStoreProgress();
void webRequestClipboardText();
bool webCopyText(const char* text);
void webListenForPaste();
void webListenForLinks();
void webGameEnded();
void webKeepMonoLevel();
int webLinkedCode(char* buffer, int capacity);
}

// Opening the audio device takes about as long as the rest of start-up, and the browser plays
// nothing before the player's first click anyway: the sounds load after the second frame,
// once the first is on screen.
static bool soundsLoaded = false;

// ---- progress --------------------------------------------------------------------------------

// The progress file as last seen: a save writes a new file and renames it over the old one, or
// rewrites it in place, so either its identity, its time or its size changes.
struct FileMark {
    ino_t inode;
    long seconds, nanoseconds;
    off_t size;
};

static FileMark fileMark(const char* path) {
    struct stat status;
    if (stat(path, &status) != 0) {
        return FileMark{};
    }
    return FileMark{status.st_ino, (long)status.st_mtim.tv_sec, (long)status.st_mtim.tv_nsec,
                    status.st_size};
}

static FileMark progressMark() {
    return fileMark(game.progressPath);
}

static bool sameMark(const FileMark& a, const FileMark& b) {
    return a.inode == b.inode && a.seconds == b.seconds && a.nanoseconds == b.nanoseconds &&
           a.size == b.size;
}

static FileMark storedMark, storedSettingsMark;

// The table as the browser's storage held it when this page last read or wrote it: what the
// page's own changes since are told from, when another page of the game has stored its own.
static char storedText[ProgressTextCapacity];
static size_t storedSize;

static void keepStoredText() {
    storedSize = formProgressText(storedText, sizeof storedText);
}

// Each page keeps its own table and saves it whole, so before a save goes to the storage the
// text stored there now, perhaps by another page, is merged in: nothing either page won or
// saved is lost. The merged table is saved at once, and is what the storage holds next.
extern "C" EMSCRIPTEN_KEEPALIVE void webMergeStoredProgress(const char* text, int size) {
    wakeGame();
    if (text && size >= 0 &&
        ((size_t)size != storedSize || std::memcmp(text, storedText, storedSize) != 0)) {
        mergeStoredProgress(storedText, storedSize, text, (size_t)size);
        saveProgress();
        storedMark = progressMark();
    }
    keepStoredText();
}

// Only a save of progress or of changed settings writes a file (a damaged one is kept aside as
// progress is read or saved).
static bool filesWritten = false;

static bool saveProgressAndNote() {
    filesWritten = true;
    return saveProgressFile();
}

// After a frame that saved progress or settings, the files go to the browser's storage too.
static void storeProgressWhenSaved() {
    if (!filesWritten) {
        return;
    }
    filesWritten = false;
    FileMark mark = progressMark();
    FileMark settings = fileMark(game.settingsPath);
    if (!sameMark(mark, storedMark) || !sameMark(settings, storedSettingsMark)) {
        storedMark = mark;
        storedSettingsMark = settings;
        webStoreProgress();
    }
}

// ---- clipboard -------------------------------------------------------------------------------

// The text of the paste being made; the clipboard is empty at any other time.
static const char* pastedText = nullptr;

static int pastedClipboardText(char* buffer, int capacity) {
    if (!pastedText) {
        // The Paste button: the browser gives the clipboard only later, so it is asked now and
        // its text pasted when it comes. Ctrl+V has its paste event, which came first.
        if (!game.pasteRequested) {
            webRequestClipboardText();
        }
        return -1;
    }
    int length = (int)strnlen(pastedText, (size_t)capacity - 1);
    std::memcpy(buffer, pastedText, (size_t)length);
    buffer[length] = '\0';
    return length;
}

// Text pasted into the page, or read from the clipboard for the Paste button: into the code
// box, as a paste there would, when the editor takes it.
extern "C" EMSCRIPTEN_KEEPALIVE void webPaste(const char* text) {
    wakeGame();
    if (game.screenMode != ScreenMode::Editor || game.panelOpen || !text) {
        return;
    }
    pastedText = text;
    pasteFromClipboard();
    pastedText = nullptr;
}

// The page's Paste button: the clipboard's text into the code box, when the editor takes it.
extern "C" EMSCRIPTEN_KEEPALIVE void webPasteFromClipboard() {
    wakeGame();
    if (game.screenMode == ScreenMode::Editor && !game.panelOpen) {
        webRequestClipboardText();
    }
}

// ---- level links -----------------------------------------------------------------------------

extern "C" EMSCRIPTEN_KEEPALIVE void webOpenLinkedLevel() {
    wakeGame();
    char code[CodeDigits + 1] = {};
    if (webLinkedCode(code, sizeof code) && levelCodeTextIsValid(code)) {
        changeScreen(ScreenChange::CodeToEditor, code);
    }
}

// The code of the board on the editor's screen, for a link; empty on the other screens. The
// code box is left as the player had it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* webBoardCode() {
    wakeGame();
    static char text[CodeDigits + 1];
    text[0] = '\0';
    if (game.screenMode != ScreenMode::Editor) {
        return text;
    }
    boardCodeText(text);
    return text;
}

// ---- the frame loop --------------------------------------------------------------------------

// After each frame: its settings, sounds and progress are out.
static void frameDone() {
    if (!soundsLoaded && game.frameCount > 1) {
        loadSounds();
        webKeepMonoLevel();
        soundsLoaded = true;
    }
    filesWritten = filesWritten || game.settingsChanged;
    saveSettingsWhenChanged();
    playRequestedSounds();
    storeProgressWhenSaved();
}

// Nothing is saved here, as on the desktop: progress is stored as it is saved.
static void gameEnded() {
    releaseSounds();
    webGameEnded();
}

int main() {
    // emscripten starts a process with the mask 0777, under which the progress file would be
    // made unreadable; the usual one lets its owner read and write it.
    umask(022);
    webListenForWakes();
    resetGameState();
    game.platform.saveProgress = saveProgressAndNote;
    chdir("/velmora");
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO);
    SDL_WM_SetCaption("velmora", "v");
    loadProgress();
    loadSettings();
    // What start-up wrote (a damaged file is copied aside) goes to the browser's storage too.
    storedMark = progressMark();
    storedSettingsMark = fileMark(game.settingsPath);
    keepStoredText();
    webStoreProgress();
    loadSheets();
    game.platform.clipboardText = pastedClipboardText;
    game.platform.copyToClipboard = webCopyText;
    webListenForPaste();
    openInputDevices();
    enterStartScreen();
    webOpenLinkedLevel();
    webListenForLinks();
    startFrames(frameDone, gameEnded);
    return 0;
}
