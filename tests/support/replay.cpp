// Fixture levels and the replay runner.
//
// A replay is a text script of what the player does, one command per line, run on the game as
// the test left it (after freshGame: the menu, no progress file). Events are queued on the
// scripted event source and reach the game through the real event pump in the next frame run;
// frames are whole frames, logic and drawing, with no window. '#' starts a comment line; blank
// lines are skipped.
//
//   level N ROWS        before anything starts it, built-in level N (1..100, as the panel
//                       numbers them) becomes the level drawn as ROWS: rows of A and B, top
//                       row first, separated by '/' (AB/BA is 2 x 2)
//   move P              the mouse moves to P, no button held
//   drag P              the mouse moves to P with the left button held: a drag draws the path
//   click [P]           left button press, after a move to P when one is given
//   rclick              right button press: commits the path
//   key SYM             a key goes down (the media library's symbols: 27 Esc, 48..57 digits)
//   keyup SYM           a key comes up
//   wait N              runs N frames; the events queued above arrive in the first of them
//   expect sounds [NAME ...]   the sounds the last frame asked for, exactly and in order; NAME
//                              is Start ByeBye Flip Explo1 LevComplete FirstClick SecondClick
//                              Select Failed or Intro; no name means a silent frame
//   expect result pending|complete|failed
//   expect mode menu|play|editor
//   expect path N       points on the path being drawn
//   expect level N vacant|locked|open|solved     state of built-in level N
//
// A point P is a window pixel "X Y", or "cell X Y": the centre of grid cell (X, Y) of the board
// on screen when the line is read. Events still queued at the end of the script are an error:
// every event must be followed by a wait that delivers it.
#include "support/replay.h"

#include "app/game_state.h"
#include "codes/level_code.h"
#include "input/screen_rects.h"
#include "puzzle/grid.h"
#include "puzzle/play.h"
#include "support/test_support.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

bool codeFromRows(const char* rows, char code[32]) {
    std::vector<std::string> lines;
    std::stringstream text(rows);
    std::string line;
    while (std::getline(text, line, '/')) {
        lines.push_back(line);
    }
    int height = (int)lines.size();
    int width = height > 0 ? (int)lines[0].size() : 0;
    if (width < 1 || width > MaxInterior || height > MaxInterior) {
        return false;
    }
    for (const std::string& row : lines) {
        if ((int)row.size() != width || row.find_first_not_of("AB") != std::string::npos) {
            return false;
        }
    }
    // The encoder reads the board and writes the code box: borrow both and put them back.
    Cell cells[GridCells][GridCells];
    std::memcpy(cells, game.cells, sizeof cells);
    uint8_t digits[CodeDigits];
    std::memcpy(digits, game.codeDigits, sizeof digits);
    int saved[3] = {game.gridWidth, game.gridHeight, game.codeLength};

    game.gridWidth = width + 2;
    game.gridHeight = height + 2;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            game.cells[x + 1][y + 1].kind =
                lines[y][x] == 'A' ? CellKind::AnimalA : CellKind::AnimalB;
        }
    }
    encodeLevelCode();
    for (int i = 0; i < CodeDigits; i++) {
        code[i] = (char)('0' + game.codeDigits[i]);
    }
    code[CodeDigits] = '\0';

    std::memcpy(game.cells, cells, sizeof cells);
    std::memcpy(game.codeDigits, digits, sizeof digits);
    game.gridWidth = saved[0];
    game.gridHeight = saved[1];
    game.codeLength = saved[2];
    return true;
}

bool installBuiltInLevel(int index, const char* rows) {
    char code[32];
    if (index < 0 || index >= LevelsPerPage || !codeFromRows(rows, code)) {
        return false;
    }
    std::memcpy(game.builtInCodes[index], code, sizeof code);
    std::memcpy(game.levels[0][index].code, code, sizeof code);
    return true;
}

void playFixtureLevel(const char* rows) {
    freshGame();
    installBuiltInLevel(0, rows);
    queueClickOn(PuzzleHit);
    frames(120); // its frame, then the intro's: 8 per frame up to 960
}

int cellCentreX(int x) {
    return game.gridOriginX + CellSize * x + CellSize / 2;
}

int cellCentreY(int y) {
    return game.gridOriginY + CellSize * y + CellSize / 2;
}

static const char* const soundNames[SoundCount] = {
#define SOUND(id, file) #id,
#include "audio/sound_list.h"
#undef SOUND
};
static const char* const stateNames[4] = {"vacant", "locked", "open", "solved"};
static const char* const resultNames[3] = {"failed", "pending", "complete"}; // result + 1

static std::string soundList(const std::vector<SoundId>& sounds) {
    std::string text;
    for (SoundId sound : sounds) {
        int id = static_cast<int>(sound);
        text += text.empty() ? "" : " ";
        text += id >= 0 && id < SoundCount ? soundNames[id] : "?";
    }
    return "[" + text + "]";
}

static int nameIndex(const std::string& name, const char* const* names, int count) {
    for (int i = 0; i < count; i++) {
        if (name == names[i]) {
            return i;
        }
    }
    return -1;
}

// Reads a point, "X Y" or "cell X Y"; false when the words are neither.
static bool readPoint(std::istringstream& words, int* x, int* y) {
    std::string first;
    if (!(words >> first)) {
        return false;
    }
    if (first == "cell") {
        int cx, cy;
        if (!(words >> cx >> cy)) {
            return false;
        }
        *x = cellCentreX(cx);
        *y = cellCentreY(cy);
        return true;
    }
    std::istringstream number(first);
    return (number >> *x) && (words >> *y);
}

// The replay's progress through its script.
struct ReplayRun {
    std::vector<SoundId> lastSounds;
    int framesRun = 0;
    int queued = 0;
};

// Checks one expectation; empty when it holds.
static std::string checkExpectation(std::istringstream& words, const ReplayRun& run) {
    std::string what;
    words >> what;
    if (what == "sounds") {
        std::vector<SoundId> wanted;
        std::string name;
        while (words >> name) {
            int id = nameIndex(name, soundNames, SoundCount);
            if (id < 0) {
                return "unknown sound " + name;
            }
            wanted.push_back(static_cast<SoundId>(id));
        }
        if (wanted != run.lastSounds) {
            return "sounds " + soundList(run.lastSounds) + ", expected " + soundList(wanted);
        }
        return "";
    }
    if (what == "result") {
        std::string name;
        words >> name;
        int wanted = nameIndex(name, resultNames, 3) - 1;
        if (wanted < -1) {
            return "unknown result " + name;
        }
        int result = static_cast<int>(game.result);
        if (result != wanted) {
            std::string got = result >= -1 && result <= 1
                                  ? resultNames[result + 1]
                                  : "out of range (" + std::to_string(result) + ")";
            return "result " + got + ", expected " + name;
        }
        return "";
    }
    if (what == "mode") {
        std::string name;
        words >> name;
        ScreenMode modes[3] = {ScreenMode::Menu, ScreenMode::Play, ScreenMode::Editor};
        const char* const modeNames[3] = {"menu", "play", "editor"};
        int index = nameIndex(name, modeNames, 3);
        if (index < 0) {
            return "unknown mode " + name;
        }
        if (game.screenMode != modes[index]) {
            return "mode " + std::to_string(static_cast<int>(game.screenMode)) + ", expected " +
                   name;
        }
        return "";
    }
    if (what == "path") {
        int wanted;
        if (!(words >> wanted)) {
            return "expect path needs a count";
        }
        if (game.pathLength != wanted) {
            return "path of " + std::to_string(game.pathLength) + " points, expected " +
                   std::to_string(wanted);
        }
        return "";
    }
    if (what == "level") {
        int number;
        std::string name;
        if (!(words >> number >> name) || number < 1 || number > LevelsPerPage) {
            return "expect level needs a level 1..100 and a state";
        }
        int wanted = nameIndex(name, stateNames, 4);
        if (wanted < 0) {
            return "unknown state " + name;
        }
        int state = static_cast<int>(game.levels[0][number - 1].state);
        if (state != wanted) {
            return "level " + std::to_string(number) + " is " +
                   (state >= 0 && state < 4 ? stateNames[state] : "?") + ", expected " + name;
        }
        return "";
    }
    return "unknown expectation " + what;
}

// Runs one command line; empty when it went well.
static std::string runCommand(const std::string& line, ReplayRun& run) {
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command[0] == '#') {
        return "";
    }
    int x = game.mouseX;
    int y = game.mouseY;
    if (command == "level") {
        int number;
        std::string rows;
        if (!(words >> number >> rows) || !installBuiltInLevel(number - 1, rows.c_str())) {
            return "level needs a level 1..100 and rows of A and B";
        }
    } else if (command == "move" || command == "drag") {
        if (!readPoint(words, &x, &y)) {
            return command + " needs a point";
        }
        queueMotion(x, y, command == "drag" ? 1 : 0);
        run.queued++;
    } else if (command == "click") {
        std::string rest;
        std::getline(words, rest);
        std::istringstream point(rest);
        if (rest.find_first_not_of(' ') != std::string::npos) {
            if (!readPoint(point, &x, &y)) {
                return "click takes a point or nothing";
            }
            queueMotion(x, y);
        }
        queueButton(1);
        run.queued++;
    } else if (command == "rclick") {
        queueButton(3);
        run.queued++;
    } else if (command == "key" || command == "keyup") {
        int sym;
        if (!(words >> sym)) {
            return command + " needs a key symbol";
        }
        if (command == "key") {
            queueKeyDown(static_cast<GameKey>(sym));
        } else {
            queueKeyUp(static_cast<GameKey>(sym));
        }
        run.queued++;
    } else if (command == "wait") {
        int count;
        if (!(words >> count) || count < 1) {
            return "wait needs a frame count of at least 1";
        }
        for (int i = 0; i < count; i++) {
            run.lastSounds = frame();
            run.framesRun++;
        }
        run.queued = 0;
    } else if (command == "expect") {
        return checkExpectation(words, run);
    } else {
        return "unknown command " + command;
    }
    return "";
}

std::string runReplay(const std::string& script) {
    ReplayRun run;
    std::istringstream lines(script);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        std::string problem = runCommand(line, run);
        if (!problem.empty()) {
            return "line " + std::to_string(number) + " (after frame " +
                   std::to_string(run.framesRun) + "): " + problem;
        }
    }
    if (run.queued > 0) {
        return "events queued after the last wait never ran";
    }
    return "";
}

int playDrawnPath(const char* code, const PathPoint* points, int length, bool* drawnAsGiven) {
    startLevel(0, code);
    game.introTimer = IntroDone;
    for (int i = 0; i < length; i++) {
        game.mouseX = cellCentreX(points[i].x);
        game.mouseY = cellCentreY(points[i].y);
        game.clickActive = 1;
        updatePlay();
    }
    game.clickActive = 0;
    *drawnAsGiven = game.pathLength == length;
    for (int i = 0; i < length && *drawnAsGiven; i++) {
        *drawnAsGiven = game.path[i].x == points[i].x && game.path[i].y == points[i].y;
    }
    commitPath();
    for (int frame = 0; frame < 200 && game.result == LevelResult::Pending; frame++) {
        updatePlay();
    }
    return static_cast<int>(game.result);
}

std::string runReplayFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        return "cannot read " + path;
    }
    std::stringstream text;
    text << file.rdbuf();
    return runReplay(text.str());
}
