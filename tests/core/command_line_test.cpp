// The game's command line, the player's data folder and the start in the editor with a code.
#include "app/command_line.h"
#include "app/screen_change.h"
#include "codes/level_code.h"
#include "platform/posix/posix_files.h"
#include "puzzle/grid.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Three interior rows: ABA, BBB, AAB (see the level tool's decode).
const char* const ShapedCode = "966092734101462273412724905770";
// A second well-formed code, needed for the refusal of two codes at once: each would be accepted
// alone, so the count is what is wrong.
const char* const OtherCode = "904622734101462273416543829120";

// One command line and what must be read from it. For a refusal the test looks at message and
// skips inDataFolder and code. For the other requests it compares those two, help and version
// included, and message stays null because it is not read.
struct ArgumentCase {
    std::vector<const char*> arguments;
    StartRequest request;
    bool inDataFolder;
    // Empty, not null, where no code was given, since it is compared as a string.
    const char* code;    // the code kept, for a start
    const char* message; // a part of the refusal
};

// The rows share one loop, and a row passes on the whole argument list, so order matters too:
// '--version' before '--help' is refused in the name of '--version', the first of the two.
TEST(CommandLine, EachArgumentIsReadOrRefused) {
    const ArgumentCase cases[] = {
        {{}, StartRequest::StartGame, false, "", nullptr},
        {{"--help"}, StartRequest::ShowHelp, false, "", nullptr},
        {{"--version"}, StartRequest::ShowVersion, false, "", nullptr},
        {{ShapedCode}, StartRequest::StartGame, false, ShapedCode, nullptr},
        {{"--data-folder"}, StartRequest::StartGame, true, "", nullptr},
        {{ShapedCode, "--data-folder"}, StartRequest::StartGame, true, ShapedCode, nullptr},
        // Any 30 digits are a code, as in the editor's box: the decoder limits the size.
        {{"999999999999999999999999999999"},
         StartRequest::StartGame,
         false,
         "999999999999999999999999999999",
         nullptr},
        {{"-x"}, StartRequest::RefuseArguments, false, "", "unknown argument '-x'"},
        {{""}, StartRequest::RefuseArguments, false, "", "unknown argument ''"},
        {{"--help", "extra"}, StartRequest::RefuseArguments, false, "", "unknown argument 'extra'"},
        {{"12345"}, StartRequest::RefuseArguments, false, "", "'12345' is no level code"},
        {{"9660927341014622734127249057701"},
         StartRequest::RefuseArguments,
         false,
         "",
         "is no level code"},
        {{"96609273410146227341272490577x"},
         StartRequest::RefuseArguments,
         false,
         "",
         "unknown argument"},
        {{ShapedCode, OtherCode},
         StartRequest::RefuseArguments,
         false,
         "",
         "one level code at a time"},
        {{"a\nb\tc"}, StartRequest::RefuseArguments, false, "", "unknown argument 'a?b?c'"},
        // An option is given once, and --help or --version alone.
        {{"--data-folder", "--data-folder"},
         StartRequest::RefuseArguments,
         false,
         "",
         "'--data-folder' twice"},
        {{"--data-folder", ShapedCode, "--data-folder"},
         StartRequest::RefuseArguments,
         false,
         "",
         "twice"},
        {{"--help", "--help"}, StartRequest::RefuseArguments, false, "", "'--help' stands alone"},
        {{"--version", "--help"},
         StartRequest::RefuseArguments,
         false,
         "",
         "'--version' stands alone"},
        {{"--data-folder", "--version"},
         StartRequest::RefuseArguments,
         false,
         "",
         "'--version' stands alone"},
        {{ShapedCode, "--help"}, StartRequest::RefuseArguments, false, "", "'--help' stands alone"},
    };
    for (const ArgumentCase& c : cases) {
        // The brackets keep an empty argument visible in a failure: a list holding one empty
        // string prints as "[] ", while an empty list prints nothing.
        std::string shown;
        for (const char* argument : c.arguments) {
            shown += std::string("[") + argument + "] ";
        }
        CommandLine line;
        // The list holds the arguments alone, with no program name in front. For the empty row the
        // count is 0 and data() may be null, so the list must not be read then.
        readCommandLine((int)c.arguments.size(), c.arguments.data(), &line);
        EXPECT_EQ(line.request, c.request) << shown;
        if (c.request == StartRequest::RefuseArguments) {
            EXPECT_NE(std::strstr(line.message, c.message), nullptr) << shown << line.message;
            EXPECT_EQ(std::strncmp(line.message, "velmora: ", 9), 0) << line.message;
            // The row with a line break and a tab in its argument depends on this: copied as they
            // are they would split the message, so it is expected to show 'a?b?c'.
            EXPECT_EQ(std::strchr(line.message, '\n'), nullptr) << line.message;
            // A refused line promises nothing about its folder flag or code, so the checks below
            // are left out for it.
            continue;
        }
        EXPECT_EQ(line.inDataFolder, c.inDataFolder) << shown;
        EXPECT_STREQ(line.code, c.code) << shown;
    }
}

TEST(CommandLine, ARefusalStaysOneShortLineWhateverTheArgument) {
    // Far longer than the 100 characters the message must stay under, so the argument has to be
    // cut. The cut shows as three dots before the closing quote, which proves that the quote is
    // still closed.
    std::string huge(5000, 'z');
    const char* arguments[] = {huge.c_str()};
    CommandLine line;
    readCommandLine(1, arguments, &line);
    ASSERT_EQ(line.request, StartRequest::RefuseArguments);
    EXPECT_LT(std::strlen(line.message), 100u);
    EXPECT_NE(std::strstr(line.message, "zzz...'"), nullptr) << line.message;
}

// Just the form is checked, so a new version number needs no change here: it is not the word
// "unknown" and has at least one dot.
TEST(CommandLine, TheVersionIsTheProjectsOwn) {
    EXPECT_STRNE(velmoraVersion(), "unknown");
    EXPECT_NE(std::strchr(velmoraVersion(), '.'), nullptr);
}

// Runs the data folder routines with HOME and XDG_DATA_HOME set as given (null: unset), and
// puts them and the working directory back afterwards.
class DataFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(startDirectory, sizeof startDirectory), nullptr);
        // Saved before the mkdir below can fail: googletest runs TearDown even after a fatal
        // failure in SetUp, and with had still false it would unset the variables.
        saveVariable("HOME", &home, &hadHome);
        saveVariable("XDG_DATA_HOME", &xdg, &hadXdg);
        // The running test's name gives it a folder of its own. The mkdir has to succeed, so a
        // folder left there by an earlier run fails the set-up instead of lending its contents to
        // the test.
        base = std::string(testDirectory()) + "/data-folder-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_EQ(mkdir(base.c_str(), 0700), 0);
    }
    void TearDown() override {
        // enterDataFolder changes the working directory of the whole process, so later tests would
        // start in this test's folder without this.
        ASSERT_EQ(chdir(startDirectory), 0);
        restoreVariable("HOME", home, hadHome);
        restoreVariable("XDG_DATA_HOME", xdg, hadXdg);
    }
    // The value is copied because the pointer from getenv may no longer hold after a later setenv.
    // had tells an unset variable from an empty one, which the copy alone cannot.
    static void saveVariable(const char* name, std::string* value, bool* had) {
        const char* now = std::getenv(name);
        *had = now != nullptr;
        *value = now ? now : "";
    }
    static void restoreVariable(const char* name, const std::string& value, bool had) {
        if (had) {
            setenv(name, value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    static void setVariable(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty string stands for a failed getcwd, which matches none of the absolute paths the
    // tests expect.
    static std::string workingDirectory() {
        char path[PATH_MAX];
        return getcwd(path, sizeof path) ? path : "";
    }
    // stat follows symbolic links, so a link to a folder counts as one; a missing path or a plain
    // file does not.
    static bool isFolder(const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    char startDirectory[PATH_MAX];
    std::string home, xdg, base;
    bool hadHome = false, hadXdg = false;
};

TEST_F(DataFolder, TheFolderFollowsXdgDataHomeOrHome) {
    struct {
        const char* home;
        const char* xdg;
        const char* expected; // null: no folder can be made out
    } cases[] = {
        {"/home/ann", "/data/ann", "/data/ann/velmora"},
        {"/home/ann", nullptr, "/home/ann/.local/share/velmora"},
        {"/home/ann", "", "/home/ann/.local/share/velmora"},
        // A relative XDG_DATA_HOME counts as unset.
        {"/home/ann", "data", "/home/ann/.local/share/velmora"},
        {nullptr, "/data/ann", "/data/ann/velmora"},
        {nullptr, nullptr, nullptr},
        {"relative", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        setVariable("HOME", c.home);
        setVariable("XDG_DATA_HOME", c.xdg);
        char path[4096];
        bool found = dataFolderPath(path, sizeof path) == DataFolderLookup::DataFolderFound;
        std::string shown =
            std::string(c.home ? c.home : "(unset)") + " " + (c.xdg ? c.xdg : "(unset)");
        // Fatal on a mismatch, so the comparison below runs with a path that was filled in and an
        // expected text that is not null.
        ASSERT_EQ(found, c.expected != nullptr) << shown;
        if (found) {
            EXPECT_STREQ(path, c.expected) << shown;
        }
    }
}

TEST_F(DataFolder, APathLongerThanTheBufferIsRefused) {
    // The value has 101 characters, too many for the 64 bytes below even before /velmora is added.
    // The result must name XDG_DATA_HOME: an absolute value that is too long does not fall back to
    // HOME.
    setVariable("XDG_DATA_HOME", ("/" + std::string(100, 'd')).c_str());
    char path[64];
    EXPECT_EQ(dataFolderPath(path, sizeof path), DataFolderLookup::XdgDataHomeTooLong);
}

TEST_F(DataFolder, AMissingFolderIsMadeWithTheFoldersAboveItAndEntered) {
    setVariable("HOME", base.c_str());
    // Unset, because XDG_DATA_HOME would win over HOME. As base is new and empty, .local, share
    // and velmora all have to be made.
    setVariable("XDG_DATA_HOME", nullptr);
    char message[256] = "";
    ASSERT_TRUE(enterDataFolder(message, sizeof message)) << message;
    std::string expected = base + "/.local/share/velmora";
    EXPECT_TRUE(isFolder(expected));
    // getcwd gives a path with symbolic links resolved, so this comparison needs testDirectory()
    // to give one without links.
    EXPECT_EQ(workingDirectory(), expected);
    struct stat info;
    ASSERT_EQ(stat(expected.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions. Folders made with 0777 under
    // the common umask 022 would show 0755 here, so the owner-only mode has to be asked for.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DataFolder, AFolderThereAlreadyIsEnteredAsItIs) {
    std::string folder = base + "/velmora";
    // With the folder in place a further mkdir on it fails with EEXIST, which must not count as a
    // failure to enter it.
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    setVariable("XDG_DATA_HOME", base.c_str());
    char message[256] = "";
    ASSERT_TRUE(enterDataFolder(message, sizeof message)) << message;
    EXPECT_EQ(workingDirectory(), folder);
}

TEST_F(DataFolder, AFileInTheWayIsReportedAndTheWorkingDirectoryKept) {
    std::string blocker = base + "/velmora";
    // A plain file at the folder's path makes mkdir fail with EEXIST just as a real folder does,
    // so that error alone cannot mean the folder is there.
    FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    setVariable("XDG_DATA_HOME", base.c_str());
    char message[256] = "";
    EXPECT_FALSE(enterDataFolder(message, sizeof message));
    EXPECT_NE(std::strstr(message, "velmora: cannot use the data folder"), nullptr) << message;
    EXPECT_EQ(std::strchr(message, '\n'), nullptr);
    EXPECT_EQ(workingDirectory(), startDirectory);
}

TEST_F(DataFolder, WithoutHomeNorXdgDataHomeNothingIsMade) {
    setVariable("HOME", nullptr);
    setVariable("XDG_DATA_HOME", nullptr);
    char message[256] = "";
    EXPECT_FALSE(enterDataFolder(message, sizeof message));
    EXPECT_NE(std::strstr(message, "no data folder"), nullptr) << message;
    // With neither variable set there is no fallback to the working directory: the call fails and
    // the process stays where it was.
    EXPECT_EQ(workingDirectory(), startDirectory);
}

// Each way the folder cannot be made out is named: which variable, and what is wrong with it.
TEST_F(DataFolder, WhatIsWrongWithTheFolderIsSaidPlainly) {
    const std::string tooLong = "/" + std::string(5000, 'd');
    // Long enough that the folder's path, with /velmora after it, passes 4095 characters.
    const std::string justTooLong = "/" + std::string(4088, 'd');
    // The table keeps pointers into the two long strings, so they must outlive it. For the second,
    // 1 + 4088 makes 4089 characters, and the 8 of /velmora bring the path to 4097. The message
    // gives the variable's own length, 4089, not the path's. A relative XDG_DATA_HOME is passed
    // over and mentioned in brackets when HOME fails as well, and an empty variable counts as not
    // set.
    struct {
        const char* home;
        const char* xdg;
        const char* message;
    } cases[] = {
        {nullptr, nullptr, "no data folder: neither XDG_DATA_HOME nor HOME is set"},
        {"", "", "no data folder: neither XDG_DATA_HOME nor HOME is set"},
        {nullptr, "data",
         "no data folder: HOME is not set (XDG_DATA_HOME 'data' is ignored: not absolute)"},
        {"relative", nullptr, "no data folder: HOME 'relative' is not an absolute path"},
        {"home", "data",
         "no data folder: HOME 'home' is not an absolute path (XDG_DATA_HOME 'data' is ignored: "
         "not absolute)"},
        {"/home/ann", tooLong.c_str(),
         "no data folder: XDG_DATA_HOME is too long: 5001 characters"},
        {"/home/ann", justTooLong.c_str(),
         "no data folder: XDG_DATA_HOME is too long: 4089 characters"},
        {tooLong.c_str(), nullptr, "no data folder: HOME is too long: 5001 characters"},
    };
    for (const auto& c : cases) {
        setVariable("HOME", c.home);
        setVariable("XDG_DATA_HOME", c.xdg);
        char message[256] = "";
        // Cut to 20 characters so that a failure does not print thousands of them; substr takes
        // shorter values whole.
        std::string shown = std::string(c.home ? c.home : "(unset)").substr(0, 20) + " " +
                            std::string(c.xdg ? c.xdg : "(unset)").substr(0, 20);
        EXPECT_FALSE(enterDataFolder(message, sizeof message)) << shown;
        EXPECT_NE(std::strstr(message, c.message), nullptr) << shown << ": " << message;
        EXPECT_EQ(std::strncmp(message, "velmora: ", 9), 0) << message;
        EXPECT_EQ(std::strchr(message, '\n'), nullptr) << message;
        EXPECT_EQ(workingDirectory(), startDirectory) << shown;
    }
}

TEST(CommandLine, ACodeStartsTheEditorWithThatBoardAndItsDigitsInTheBox) {
    freshGame();
    changeScreen(ScreenChange::CodeToEditor, ShapedCode);
    EXPECT_EQ(game.screenMode, ScreenMode::Editor);
    EXPECT_EQ(game.introTimer, IntroDone);
    EXPECT_EQ(game.panelOpen, 0);
    EXPECT_EQ(game.panelSlide, 16);
    // Fatal, since the loop below reads that many digits. It has to run before encodeLevelCode,
    // which writes the same digits anew from the board.
    ASSERT_EQ(game.codeLength, CodeDigits);
    for (int i = 0; i < CodeDigits; i++) {
        EXPECT_EQ(game.codeDigits[i], ShapedCode[i] - '0') << i;
    }
    // Three interior cells and a frame cell on either side make 5 in each direction. Interior cell
    // (0, 0) is therefore grid cell (1, 1), and the frame's far corner is (4, 4).
    ASSERT_EQ(game.gridWidth, 5);
    ASSERT_EQ(game.gridHeight, 5);
    const char* rows[3] = {"ABA", "BBB", "AAB"};
    for (int y = 0; y < 3; y++) {
        for (int x = 0; x < 3; x++) {
            EXPECT_EQ(game.cells[x + 1][y + 1].kind,
                      rows[y][x] == 'A' ? CellKind::AnimalA : CellKind::AnimalB)
                << x << "," << y;
        }
    }
    EXPECT_EQ(game.cells[0][0].kind, CellKind::Frame);
    EXPECT_EQ(game.cells[4][4].kind, CellKind::Frame);
    // The board on screen gives back the same code, as Make level into code would show it.
    encodeLevelCode();
    // This time the digits come from the cells, not from the text passed in. They agree because
    // ShapedCode is in the form the encoder writes; a code with a line value above 32 bits would
    // come back changed.
    for (int i = 0; i < CodeDigits; i++) {
        EXPECT_EQ(game.codeDigits[i], ShapedCode[i] - '0') << i;
    }
}

TEST(CommandLine, TheEditorOpenedWithACodeRunsItsFramesAsAfterDesign) {
    freshGame();
    changeScreen(ScreenChange::CodeToEditor, ShapedCode);
    // The first frame after the change must be silent and must leave both the editor and the
    // digits in its box as they were.
    std::vector<SoundId> sounds = frame();
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(game.screenMode, ScreenMode::Editor);
    EXPECT_EQ(game.codeLength, CodeDigits);
    // A click on the Quit button returns to the menu like any editor's.
    queueClick(270, 20);
    // The click is queued before the frame that handles it, and that one frame both gives the
    // sound and changes the screen.
    EXPECT_EQ(frame(), std::vector<SoundId>({SoundId::ByeBye}));
    EXPECT_EQ(game.screenMode, ScreenMode::Menu);
}
