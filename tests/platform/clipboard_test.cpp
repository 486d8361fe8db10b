// The X11 clipboard reader against a real X server: an Xvfb of the test's own, with xclip or
// the test itself owning the CLIPBOARD selection.
#include "app/game_state.h"
#include "app/platform.h"

#include <gtest/gtest.h>

// After the test framework: Xlib's None and Bool macros would clash with its names.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// Starts a program with its output thrown away; it inherits our descriptors.
pid_t spawn(const char* const argv[]) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ) !=
        0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stop(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

class Clipboard : public testing::Test {
  protected:
    static pid_t server;

    // Xvfb picks a free display itself and writes its number into our pipe.
    static void SetUpTestSuite() {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        fcntl(ends[0], F_SETFD, FD_CLOEXEC);
        std::string fd = std::to_string(ends[1]);
        const char* argv[] = {"Xvfb",     "-displayfd", fd.c_str(), "-screen", "0",
                              "64x64x24", "-nolisten",  "tcp",      nullptr};
        server = spawn(argv);
        close(ends[1]);
        ASSERT_GT(server, 0);
        std::string number;
        pollfd answer = {ends[0], POLLIN, 0};
        char c;
        while (poll(&answer, 1, 10000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(ends[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }

    static void TearDownTestSuite() {
        stop(server);
        server = -1;
    }

    void SetUp() override {
        resetGameState();
        installClipboard();
        ASSERT_NE(game.platform.clipboardText, nullptr);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        clipboard = XInternAtom(display, "CLIPBOARD", False);
    }

    void TearDown() override {
        stop(owner);
        if (!offered.empty()) {
            std::remove(offered.c_str());
        }
        if (display) {
            XCloseDisplay(display);
        }
    }

    // xclip owns the clipboard with text until the test ends.
    void offer(const std::string& text) {
        // One file per test process: ctest runs the cases side by side.
        std::string file = std::string(testing::TempDir()) + "/velmora-clipboard-" +
                           std::to_string(getpid()) + ".txt";
        FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        offered = file;
        const char* argv[] = {"xclip", "-quiet",     "-selection", "clipboard",
                              "-i",    file.c_str(), nullptr};
        owner = spawn(argv);
        ASSERT_GT(owner, 0);
        for (int i = 0; i < 100 && XGetSelectionOwner(display, clipboard) == None; i++) {
            usleep(20000);
        }
        ASSERT_NE(XGetSelectionOwner(display, clipboard), (Window)None) << "xclip owns nothing";
    }

    int readClipboard(char* buffer, int capacity) {
        return game.platform.clipboardText(buffer, capacity);
    }

    Display* display = nullptr;
    Atom clipboard = None;
    pid_t owner = -1;
    std::string offered; // the file xclip serves
};

pid_t Clipboard::server = -1;

TEST_F(Clipboard, ReadsTheTextTheOwnerOffers) {
    struct Case {
        const char* offered;
        int capacity;
        const char* read; // as 8-bit characters
    } cases[] = {
        {"12 34-56\n", 64, "12 34-56\n"},
        {"Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x82\xac 7",
         64,
         "Gr\xfc\xdf"
         "e ? 7"},                      // UTF-8 arrives
        {"123456789012", 8, "1234567"}, // cut to the buffer, with its NUL
    };
    for (const Case& c : cases) {
        offer(c.offered);
        char buffer[64];
        int length = readClipboard(buffer, c.capacity);
        EXPECT_EQ(length, (int)std::string(c.read).size()) << c.offered;
        EXPECT_STREQ(buffer, c.read);
        stop(owner);
        owner = -1;
    }
}

TEST_F(Clipboard, NoOwnerMeansNoText) {
    ASSERT_EQ(XGetSelectionOwner(display, clipboard), (Window)None);
    char buffer[64];
    EXPECT_EQ(readClipboard(buffer, sizeof buffer), -1);
}

// An owner of the test's own, in a child process with its own connection, that misbehaves.
enum class OwnerWay {
    NeverAnswers,  // takes every request and never answers
    AnswersLate,   // answers after the reader's deadline has passed
    PiecesForever, // answers in pieces (INCR) and never sends the last one
};

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0; // the reader's window goes while the owner still writes to it
}

[[noreturn]] void runHostileOwner(OwnerWay way, int pieceSize) {
    signal(SIGTERM, SIG_DFL); // not the media library's handler this process inherited
    XSetErrorHandler(ignoreXErrors);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        _exit(1);
    }
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    Atom incr = XInternAtom(display, "INCR", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XSync(display, False);
    const std::string piece(pieceSize, '7');
    XSelectionRequestEvent request = {};
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest && way != OwnerWay::NeverAnswers) {
            request = event.xselectionrequest;
            if (way == OwnerWay::AnswersLate) {
                usleep(800 * 1000);
                XChangeProperty(display, request.requestor, request.property, request.target, 8,
                                PropModeReplace,
                                reinterpret_cast<const unsigned char*>("123456789"), 9);
            } else {
                XSelectInput(display, request.requestor, PropertyChangeMask);
                long size = 1 << 24;
                XChangeProperty(display, request.requestor, request.property, incr, 32,
                                PropModeReplace, reinterpret_cast<unsigned char*>(&size), 1);
            }
            XEvent notify = {};
            notify.xselection.type = SelectionNotify;
            notify.xselection.requestor = request.requestor;
            notify.xselection.selection = request.selection;
            notify.xselection.target = request.target;
            notify.xselection.property = request.property;
            notify.xselection.time = request.time;
            XSendEvent(display, request.requestor, False, 0, &notify);
            XFlush(display);
        } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete &&
                   event.xproperty.window == request.requestor) {
            XChangeProperty(display, request.requestor, request.property, request.target, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(piece.data()),
                            (int)piece.size());
            XFlush(display);
        }
    }
}

long nowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// However the owner behaves, a paste costs at most the reader's deadline of 300 ms (with room
// for a loaded machine) and then gives either no text or the text that came in time.
TEST_F(Clipboard, AHostileOwnerNeverHoldsThePasteBeyondItsDeadline) {
    struct Case {
        const char* name;
        OwnerWay way;
        int pieceSize;
        int shortest, longest; // the text read, in characters; -1: none
    } cases[] = {
        {"never answers", OwnerWay::NeverAnswers, 0, -1, -1},
        {"answers late", OwnerWay::AnswersLate, 0, -1, -1},
        {"large pieces forever", OwnerWay::PiecesForever, 4000, 65535,
         65535},                                                       // until the buffer is full
        {"tiny pieces forever", OwnerWay::PiecesForever, 3, 3, 65535}, // until the deadline
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner = fork();
        if (owner == 0) {
            runHostileOwner(c.way, c.pieceSize);
        }
        for (int i = 0; i < 100 && XGetSelectionOwner(display, clipboard) == None; i++) {
            usleep(20000);
        }
        ASSERT_NE(XGetSelectionOwner(display, clipboard), (Window)None);
        static char buffer[64 * 1024];
        long start = nowMs();
        int length = readClipboard(buffer, sizeof buffer);
        long took = nowMs() - start;
        EXPECT_LE(took, 450) << "the paste held the frame";
        EXPECT_GE(length, c.shortest);
        EXPECT_LE(length, c.longest);
        if (length > 0) {
            EXPECT_EQ(std::string(buffer), std::string(length, '7'));
        }
        stop(owner);
        owner = -1;
        for (int i = 0; i < 100 && XGetSelectionOwner(display, clipboard) != None; i++) {
            usleep(20000);
        }
    }
}

// A text of a megabyte comes in pieces; its first 64 KiB are taken, the code at its start too.
TEST_F(Clipboard, ALargeTextIsTakenInPiecesUpToTheBuffer) {
    const std::string code = "904622734101462273416543829120";
    std::string text = code + "\n";
    while (text.size() < (1u << 20)) {
        text += "notes about the level, line after line\n";
    }
    offer(text);
    static char buffer[64 * 1024];
    long start = nowMs();
    int length = readClipboard(buffer, sizeof buffer);
    EXPECT_LE(nowMs() - start, 450);
    ASSERT_EQ(length, (int)sizeof buffer - 1);
    EXPECT_EQ(std::string(buffer, length), text.substr(0, length));
}

TEST_F(Clipboard, NoDisplayMeansNoText) {
    offer("42");
    std::string display = getenv("DISPLAY");
    unsetenv("DISPLAY");
    char buffer[64];
    EXPECT_EQ(readClipboard(buffer, sizeof buffer), -1);
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(readClipboard(buffer, sizeof buffer), 2);
}

} // namespace
