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

TEST_F(Clipboard, AnOwnerThatNeverAnswersMeansNoText) {
    // This connection takes the selection and then never looks at its requests.
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XSync(display, False);
    ASSERT_EQ(XGetSelectionOwner(display, clipboard), window);
    char buffer[64];
    EXPECT_EQ(readClipboard(buffer, sizeof buffer), -1);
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
