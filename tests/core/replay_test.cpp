// Replays: scripts of player input run through the real event pump and frame steps.
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs replay scripts through runReplayFile or runReplay, which answer with an empty string on
// success and otherwise with a message saying what went wrong. Each run starts from freshGame, so
// no script depends on what an earlier one left behind. The tests cover the scripts in the replay
// directory, the progress file one of them leaves, and the messages for bad scripts.
static std::string replayPath(const char* name) {
    return std::string(VELMORA_REPLAY_DIR) + "/" + name;
}

TEST(Replay, EveryScriptRunsToItsEndWithItsExpectationsMet) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_REPLAY_DIR)) {
        if (entry.path().extension() != ".replay") {
            continue;
        }
        // Directory order is unspecified, so a script must pass whichever one ran before it.
        freshGame();
        EXPECT_EQ(runReplayFile(entry.path().string()), "") << entry.path();
        count++;
    }
    // An empty directory would otherwise pass without running anything.
    EXPECT_GE(count, 2);
}

TEST(Replay, LevelOneFromTheMenuToCompleteWritesTheProgressFile) {
    freshGame();
    ASSERT_EQ(runReplayFile(replayPath("level1_complete.replay")), "");

    // Level 1 solved with its two points; the rest of its row still open, the other rows
    // locked; custom slot 0 open with its code, the other custom slots vacant.
    std::string expected = "3 2\n1 1\n1 2\n";
    for (int i = 1; i < LevelsPerPage; i++) {
        // Indices 1 to 9 finish the first row of ten; from index 10, which is level 11, the levels
        // are locked.
        expected += i < 10 ? "2 0\n" : "1 0\n";
    }
    expected += "2 0\n" + std::string(game.defaultCustomCode) + "\n";
    for (int i = 1; i < LevelsPerPage; i++) {
        expected += "0 0\n";
    }
    // If the file can't be opened, written stays empty and the comparison fails.
    std::ifstream file(game.progressPath);
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), expected);
}

TEST(Replay, ABrokenScriptOrAnUnmetExpectationNamesItsLine) {
    struct Case {
        const char* script;
        const char* start; // how the answer begins
    } cases[] = {
        {"# fine\n\nwait 1\nexpect mode menu\nexpect sounds\n", ""},
        {"wait 1\nexpect mode play\n", "line 2 (after frame 1): mode"},
        {"click 150 156\nwait 1\nexpect sounds Flip\n", "line 3 (after frame 1): sounds [Start]"},
        {"wait 1\nexpect result complete\n", "line 2 (after frame 1): result pending"},
        {"wait 1\nexpect level 11 open\n", "line 2 (after frame 1): level 11 is locked"},
        {"level 1 ABC\n", "line 1 (after frame 0): level needs"},
        {"jump 3\n", "line 1 (after frame 0): unknown command jump"},
        {"wait 0\n", "line 1 (after frame 0): wait needs"},
        {"click cell 1\nwait 1\n", "line 1 (after frame 0): click takes"},
        {"wait 1\nrclick\n", "events queued after the last wait never ran"},
    };
    for (const Case& c : cases) {
        freshGame();
        std::string answer = runReplay(c.script);
        EXPECT_EQ(answer.substr(0, std::string(c.start).size()), c.start) << c.script;
        // An empty start matches the prefix of any answer, so this check is what makes the first
        // case fail when an error comes back.
        EXPECT_EQ(answer.empty(), std::string(c.start).empty()) << c.script;
    }
}
