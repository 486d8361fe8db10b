// The settings file: M is kept across runs, a damaged or missing file means the defaults, a
// save that cannot be made changes nothing on disk, and the progress file is never touched.
#include "app/shortcuts.h"
#include "settings/settings.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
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
        int mode;
        int clickX, clickY; // on the title screen, or 0 to stay there
    };
    const Screen screens[] = {{Menu, 0, 0}, {Play, 150, 156}, {Editor, 150, 190}};
    int expected = 0;
    for (const Screen& screen : screens) {
        if (screen.clickX != 0) {
            queueClick(screen.clickX, screen.clickY);
            frame();
        }
        ASSERT_EQ(game.screenMode, screen.mode);
        queueKeyDown(KeyM);
        queueKeyUp(KeyM);
        frame();
        saveSettingsWhenChanged(); // as the program's frame loop does after each frame
        expected = 1 - expected;
        EXPECT_EQ(game.muted, expected) << "screen " << screen.mode;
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
        {"a FIFO nobody writes", [](const std::string& p) { mkfifo(p.c_str(), 0644); }},
        {"a link to nothing", [](const std::string& p) { symlink("nowhere", p.c_str()); }},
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
