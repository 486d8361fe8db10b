// Scripted events and frame stepping for the tests.
#include "support/test_support.h"
#include "input/screen_rects.h"

#include "app/frame.h"
#include "app/screen_change.h"
#include "editor/verdict_worker.h"
#include "progress/progress_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Tests that reach SDL run under its dummy video and audio drivers: no window, no sound card.
// A driver chosen by whoever runs the tests is kept.
[[maybe_unused]] static const bool dummyDriversChosen =
    setenv("SDL_VIDEODRIVER", "dummy", 0) == 0 && setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

// Filled by queueEvent and drained in order through game.platform.nextEvent. It outlives a single
// test, so freshGame empties it.
static std::deque<InputEvent> pending;

static int scriptedNextEvent(InputEvent* event) {
    if (pending.empty()) {
        return 0;
    }
    *event = pending.front();
    pending.pop_front();
    return 1;
}

// Empty until testDirectory has made the directory, which is how later calls know to reuse it.
static std::string directory;

// The directory goes when the test process ends, with whatever the tests left in it.
static void removeTestDirectory() {
    std::error_code ignored;
    // The overload with an error code reports a failure there instead of throwing, which would end
    // the process from inside an exit handler.
    std::filesystem::remove_all(directory, ignored);
}

const char* testDirectory() {
    if (directory.empty()) {
        char pattern[] = "/tmp/velmora-test-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a string literal.
        if (!mkdtemp(pattern)) {
            std::fprintf(stderr, "testDirectory: cannot make %s: %s\n", pattern,
                         std::strerror(errno));
            std::abort();
        }
        directory = pattern;
        // Registered once, and after the string was constructed, so at exit the handler runs
        // before the string's destructor.
        std::atexit(removeTestDirectory);
    }
    return directory.c_str();
}

void freshGame() {
    pending.clear();
    resetGameState();
    std::snprintf(game.progressPath, sizeof game.progressPath, "%s/velmora.cfg", testDirectory());
    // Each fresh game in a process uses the same path, so progress saved by an earlier test would
    // otherwise be read back by loadProgress.
    std::remove(game.progressPath);
    game.platform.saveProgress = saveProgressFile;
    loadProgress();
    enterStartScreen();
    game.platform.nextEvent = scriptedNextEvent;
}

void queueEvent(const InputEvent& event) {
    pending.push_back(event);
}

void queueMotion(int x, int y, int buttons) {
    InputEvent event{};
    event.type = InputEventType::MouseMotionEvent;
    event.x = x;
    event.y = y;
    event.buttons = buttons;
    queueEvent(event);
}

void queueButton(int button) {
    InputEvent event{};
    event.type = InputEventType::MouseButtonDownEvent;
    event.button = button;
    queueEvent(event);
}

void queueKeyDown(GameKey sym) {
    InputEvent event{};
    event.type = InputEventType::KeyDownEvent;
    event.sym = sym;
    queueEvent(event);
}

void queueKeyUp(GameKey sym) {
    InputEvent event{};
    event.type = InputEventType::KeyUpEvent;
    event.sym = sym;
    queueEvent(event);
}

// The button event carries no position of its own, so the motion has to be queued ahead of it.
void queueClick(int x, int y) {
    queueMotion(x, y);
    queueButton(1);
}

void queueClickOn(const Rect& rect) {
    Point centre = centreOf(rect);
    queueClick(centre.x, centre.y);
}

std::vector<SoundId> frame() {
    // The wait comes after the step, so a verdict asked for in this frame is ready before the next
    // one starts. The sounds are returned as a copy, which later frames cannot change.
    stepFrame();
    awaitVerdict();
    return std::vector<SoundId>(game.soundRequests, game.soundRequests + game.soundRequestCount);
}

// The sounds of these frames are dropped; a test that needs them calls frame itself.
void frames(int n) {
    for (int i = 0; i < n; i++) {
        frame();
    }
}

// Both events are queued before the single frame runs, behind whatever the test had queued
// already.
void click(int x, int y) {
    queueClick(x, y);
    frame();
}

void click(const Rect& rect) {
    queueClickOn(rect);
    frame();
}

std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    // For a file that did not open, this insertion only marks the stringstream as failed, and the
    // text stays empty.
    text << file.rdbuf();
    return text.str();
}

void writeText(const std::string& path, const std::string& text) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed before the caller goes on. Existing contents are replaced.
    std::ofstream(path, std::ios::binary) << text;
}
