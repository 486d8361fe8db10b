// The settings file: M is kept across runs, a damaged or missing file means the defaults, a
// save that cannot be made changes nothing on disk, and the progress file is never touched.
#include "keyboard/shortcuts.h"
#include "settings/settings.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A new directory under the test's own, which goes when the tests end; others may pass
// through it, so that a save as another user meets only the modes a case sets.
static std::string freshSettingsDirectory() {
    chmod(testDirectory(), 0711);
    std::string pattern = std::string(testDirectory()) + "/settings-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a test directory: %s\n", std::strerror(errno));
        std::abort();
    }
    chmod(pattern.c_str(), 0755);
    return pattern;
}

// A fresh game whose progress file, and so its settings file, lives in directory.
static void freshGameIn(const std::string& directory) {
    freshGame();
    std::snprintf(game.progressPath, sizeof game.progressPath, "%s/velmora.cfg", directory.c_str());
    loadSettings();
}

static int entries(const std::string& directory) {
    int count = 0;
    if (DIR* dir = opendir(directory.c_str())) {
        while (dirent* entry = readdir(dir)) {
            count += entry->d_name[0] != '.';
        }
        closedir(dir);
    }
    return count;
}

TEST(Settings, TheFileLiesBesideTheProgressFile) {
    struct Case {
        const char* progress;
        const char* settings;
    };
    const Case cases[] = {
        {"velmora.cfg", "velmora-settings.cfg"},
        {"/home/player/.local/share/velmora/velmora.cfg",
         "/home/player/.local/share/velmora/velmora-settings.cfg"},
        {"/velmora.cfg", "/velmora-settings.cfg"},
        {"saves/other.cfg", "saves/velmora-settings.cfg"},
    };
    for (const Case& c : cases) {
        char path[280];
        settingsPathBeside(c.progress, path, sizeof path);
        EXPECT_STREQ(path, c.settings) << c.progress;
    }
}

TEST(Settings, MIsKeptAcrossRunsOnEveryScreenAndOnlyTheSettingsFileIsWritten) {
    const std::string directory = freshSettingsDirectory();
    freshGameIn(directory);
    EXPECT_EQ(game.muted, 0) << "without a file the sound is on";
    EXPECT_EQ(entries(directory), 0) << "loading wrote a file";
    // Each screen as the player reaches it from the title: Puzzle and Design.
    struct Screen {
        ScreenMode mode;
        int clickX, clickY; // on the title screen, or 0 to stay there
    };
    const Screen screens[] = {
        {ScreenMode::Menu, 0, 0}, {ScreenMode::Play, 150, 156}, {ScreenMode::Editor, 150, 190}};
    int expected = 0;
    for (const Screen& screen : screens) {
        if (screen.clickX != 0) {
            queueClick(screen.clickX, screen.clickY);
            frame();
        }
        ASSERT_EQ(game.screenMode, screen.mode);
        queueKeyDown(GameKey::KeyM);
        queueKeyUp(GameKey::KeyM);
        frame();
        saveSettingsWhenChanged(); // as the program's frame loop does after each frame
        expected = 1 - expected;
        EXPECT_EQ(game.muted, expected) << "screen " << static_cast<int>(screen.mode);
        EXPECT_EQ(readText(directory + "/velmora-settings.cfg"),
                  std::string("velmora settings 1\nmute ") + (char)('0' + expected) + "\n");
        // A new run reads what the last press left.
        freshGameIn(directory);
        EXPECT_EQ(game.muted, expected) << "after a restart";
    }
    EXPECT_EQ(entries(directory), 1) << "something besides the settings file was written";
}

TEST(Settings, ADamagedOrStrangeFileMeansTheDefaultsAndIsReplacedByTheNextSave) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"empty", [](const std::string& p) { writeText(p, ""); }},
        {"garbage", [](const std::string& p) { writeText(p, "\x01\xff mute 1 \n\n"); }},
        {"an unknown value",
         [](const std::string& p) { writeText(p, "velmora settings 1\nmute 2\n"); }},
        {"another version",
         [](const std::string& p) { writeText(p, "velmora settings 2\nmute 1\n"); }},
        {"cut short", [](const std::string& p) { writeText(p, "velmora settings 1\nmute 1"); }},
        {"more after it",
         [](const std::string& p) { writeText(p, "velmora settings 1\nmute 1\nx\n"); }},
        {"a NUL inside",
         [](const std::string& p) {
             writeText(p, std::string("velmora settings 1\nmute 1\0", 26));
         }},
        {"huge",
         [](const std::string& p) {
             writeText(p, "velmora settings 1\nmute 1\n" + std::string(1 << 20, 'x'));
         }},
        {"a directory", [](const std::string& p) { mkdir(p.c_str(), 0755); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string directory = freshSettingsDirectory();
        const std::string path = directory + "/velmora-settings.cfg";
        c.make(path);
        freshGame();
        game.muted = 1;
        std::snprintf(game.progressPath, sizeof game.progressPath, "%s/velmora.cfg",
                      directory.c_str());
        loadSettings();
        EXPECT_EQ(game.muted, 0);
        struct stat status;
        bool directoryInPlace = stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        toggleMute();
        saveSettingsWhenChanged();
        EXPECT_EQ(game.muted, 1);
        if (!directoryInPlace) {
            EXPECT_EQ(readText(path), "velmora settings 1\nmute 1\n");
        }
    }
}

TEST(Settings, ASaveThatCannotBeMadeChangesNothingOnDiskAndPlayGoesOn) {
    struct Case {
        const char* name;
        bool readOnly;       // the directory may not be written in
        const char* subpath; // where the progress file is said to be, under the directory
    };
    const Case cases[] = {
        {"a directory we may not write in", true, "/velmora.cfg"},
        {"a directory that is not there", false, "/missing/velmora.cfg"},
        {"a file where the directory should be", false, "/file/velmora.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string directory = freshSettingsDirectory();
        writeText(directory + "/file", "not a directory");
        freshGame();
        std::snprintf(game.progressPath, sizeof game.progressPath, "%s%s", directory.c_str(),
                      c.subpath);
        loadSettings();
        if (c.readOnly) {
            writeText(directory + "/velmora-settings.cfg", "velmora settings 1\nmute 0\n");
            chmod(directory.c_str(), 0555);
            // Root may write anywhere: save as nobody, as a player would.
            if (getuid() == 0) {
                ASSERT_EQ(seteuid(65534), 0) << std::strerror(errno);
            }
        }
        toggleMute();
        saveSettingsWhenChanged();
        if (c.readOnly && getuid() == 0) {
            ASSERT_EQ(seteuid(0), 0);
        }
        chmod(directory.c_str(), 0755);
        EXPECT_EQ(game.muted, 1) << "the sound stays off for the run";
        EXPECT_EQ(entries(directory), c.readOnly ? 2 : 1) << "a file was left behind";
        if (c.readOnly) {
            EXPECT_EQ(readText(directory + "/velmora-settings.cfg"),
                      "velmora settings 1\nmute 0\n");
        }
        frame();
    }
}

// What a path names, as lstat tells it: its type and, for a link, where it points.
static std::string lookOf(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
        return "nothing";
    }
    if (S_ISLNK(status.st_mode)) {
        char target[4096];
        ssize_t length = readlink(path.c_str(), target, sizeof target);
        return "link to " + std::string(target, length > 0 ? (size_t)length : 0);
    }
    return "type " + std::to_string(status.st_mode & S_IFMT) + ", mode " +
           std::to_string(status.st_mode & 07777);
}

// A save follows a link only to settings text, an empty file or one not there yet in the
// player's own directory, and replaces only a regular file: every other link, and a FIFO, stays
// as it was, and standard error says once that the settings are not saved.
TEST(Settings, LinksAndFIFOsThatAreNotSettingsAreLeftUntouchedBySaves) {
    struct Case {
        const char* name;
        std::function<void()> setUp; // in the directory
        const char* target;          // what a save writes, or nullptr for nothing
    };
    const std::vector<Case> cases = {
        {"a link to a private file that is not settings text",
         [] {
             writeText("id_ed25519", "-----BEGIN OPENSSH PRIVATE KEY-----\nb3Bl\n");
             chmod("id_ed25519", 0600);
             symlink("id_ed25519", "velmora-settings.cfg");
         },
         nullptr},
        {"a link into a directory that is not there",
         [] { symlink("missing/settings.cfg", "velmora-settings.cfg"); }, nullptr},
        {"a looping link",
         [] {
             symlink("other.cfg", "velmora-settings.cfg");
             symlink("velmora-settings.cfg", "other.cfg");
         },
         nullptr},
        {"a link to a device without end", [] { symlink("/dev/zero", "velmora-settings.cfg"); },
         nullptr},
        {"a link to a FIFO",
         [] {
             mkfifo("pipe", 0644);
             symlink("pipe", "velmora-settings.cfg");
         },
         nullptr},
        {"a FIFO", [] { mkfifo("velmora-settings.cfg", 0644); }, nullptr},
        {"a link to settings text",
         [] {
             writeText("real.cfg", "velmora settings 1\nmute 0\n");
             symlink("real.cfg", "velmora-settings.cfg");
         },
         "real.cfg"},
        {"a link to a file not made yet, in our own directory",
         [] { symlink("new.cfg", "velmora-settings.cfg"); }, "new.cfg"},
    };
    const std::filesystem::path start = std::filesystem::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string directory = freshSettingsDirectory();
        std::filesystem::current_path(directory);
        c.setUp();
        std::vector<std::pair<std::string, std::string>> before;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            const std::string name = entry.path().filename();
            bool regular = lookOf(name).rfind("type " + std::to_string(S_IFREG), 0) == 0;
            before.push_back({name, lookOf(name) + (regular ? " " + readText(name) : "")});
        }
        freshGame();
        std::strcpy(game.progressPath, "velmora.cfg");
        testing::internal::CaptureStderr();
        loadSettings();
        toggleMute();
        saveSettingsWhenChanged();
        toggleMute();
        toggleMute();
        saveSettingsWhenChanged();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(game.muted, 1) << "the sound stays off for the run";
        for (const auto& [name, look] : before) {
            bool regular = lookOf(name).rfind("type " + std::to_string(S_IFREG), 0) == 0;
            const std::string now = lookOf(name) + (regular ? " " + readText(name) : "");
            if (c.target && name == c.target) {
                EXPECT_EQ(readText(name), "velmora settings 1\nmute 1\n");
            } else {
                EXPECT_EQ(now, look) << name << " changed";
            }
        }
        if (c.target) {
            EXPECT_EQ(readText(c.target), "velmora settings 1\nmute 1\n");
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "not said once: " << said;
        }
        bool made = c.target && std::none_of(before.begin(), before.end(),
                                             [&c](const auto& e) { return e.first == c.target; });
        EXPECT_EQ(entries(directory), (int)before.size() + (made ? 1 : 0))
            << "something was left beside it";
        std::filesystem::current_path(start);
    }
}
