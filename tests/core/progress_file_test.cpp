// The progress file: its exact text, the round trip, the defaults without a file, damaged files
// and writes that fail.
#include "progress/level_table.h"
#include "progress/progress_file.h"
#include "settings/settings.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

const char* const CodeA = "904622734101462273416543829120";
const char* const CodeB = "214622734101462273416587546820";
const char* const CodeC = "000000000000000000000000000000";

static bool exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

static std::vector<std::string> entriesOf(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = opendir(directory.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.push_back(entry->d_name);
        }
    }
    if (dir) {
        closedir(dir);
    }
    return names;
}

static void setRecord(int page, int index, LevelState state, const std::vector<PathPoint>& points,
                      const char* code = "") {
    LevelRecord& record = game.levels[page][index];
    record.state = state;
    record.solutionLength = (int)points.size();
    for (size_t i = 0; i < points.size(); i++) {
        record.solution[i] = points[i];
    }
    std::snprintf(record.code, sizeof record.code, "%s", code);
}

// The table a test expects after reading.
static LevelRecord expected[PageCount][LevelsPerPage];

// Every field a file can carry: state, solution, and the code of a custom record that holds a
// level (a Vacant slot has empty code text after reading, a built-in one the program's code).
static void expectSameTable() {
    for (int page = 0; page < PageCount; page++) {
        for (int i = 0; i < LevelsPerPage; i++) {
            SCOPED_TRACE("page " + std::to_string(page) + " record " + std::to_string(i));
            const LevelRecord& want = expected[page][i];
            const LevelRecord& got = game.levels[page][i];
            ASSERT_EQ(got.state, want.state);
            ASSERT_EQ(got.solutionLength, want.solutionLength);
            for (int n = 0; n < want.solutionLength; n++) {
                ASSERT_EQ(got.solution[n].x, want.solution[n].x) << n;
                ASSERT_EQ(got.solution[n].y, want.solution[n].y) << n;
            }
            const char* code = page == 0                          ? game.builtInCodes[i]
                               : want.state == LevelState::Vacant ? ""
                                                                  : want.code;
            ASSERT_STREQ(got.code, code);
        }
    }
}

TEST(ProgressFile, WithoutAFileTheDefaultsApplyAndNoFileIsMade) {
    freshGame();
    for (int i = 0; i < LevelsPerPage; i++) {
        EXPECT_EQ(game.levels[0][i].state, i < 10 ? LevelState::Open : LevelState::Locked) << i;
        EXPECT_STREQ(game.levels[0][i].code, game.builtInCodes[i]) << i;
        EXPECT_EQ(game.levels[1][i].state, i == 0 ? LevelState::Open : LevelState::Vacant) << i;
        EXPECT_STREQ(game.levels[1][i].code, i == 0 ? game.defaultCustomCode : "") << i;
        EXPECT_EQ(game.levels[0][i].solutionLength + game.levels[1][i].solutionLength, 0) << i;
    }
    EXPECT_EQ(std::strlen(game.defaultCustomCode), 30u);
    EXPECT_FALSE(exists(game.progressPath));
}

TEST(ProgressFile, TheTextOfASmallTable) {
    freshGame();
    setRecord(0, 0, LevelState::Solved, {{1, 1}, {2, 1}, {3, 1}});
    setRecord(1, 0, LevelState::Open, {}, CodeA);
    setRecord(1, 1, LevelState::Solved, {{-7, 2147483647}}, CodeB);
    setRecord(1, 2, LevelState::Vacant, {}, CodeC); // a Vacant slot never writes its code
    setRecord(1, 3, LevelState::Open, {{4, 4}}, CodeC);
    saveProgress();

    std::string expected = "3 3\n1 1\n2 1\n3 1\n";
    for (int i = 1; i < LevelsPerPage; i++) {
        expected += i < 10 ? "2 0\n" : "1 0\n";
    }
    expected += "2 0\n" + std::string(CodeA) + "\n";
    expected += "3 1\n-7 2147483647\n" + std::string(CodeB) + "\n";
    expected += "0 0\n";
    expected += "2 1\n4 4\n" + std::string(CodeC) + "\n";
    for (int i = 4; i < LevelsPerPage; i++) {
        expected += "0 0\n";
    }
    EXPECT_EQ(readText(game.progressPath), expected);
}

TEST(ProgressFile, WritingThenReadingKeepsEveryField) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        freshGame();
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        auto pickState = [&](LevelState low, LevelState high) {
            return static_cast<LevelState>(pick(static_cast<int>(low), static_cast<int>(high)));
        };
        for (int page = 0; page < PageCount; page++) {
            bool rowBeforeSolved = true; // the first row is always playable
            for (int row = 0; row < 10; row++) {
                bool allSolved = true;
                for (int i = 10 * row; i < 10 * row + 10; i++) {
                    // As the game leaves a table: Vacant only on the custom page, Locked only
                    // on the built-in page and never in a row after a wholly solved one; row 3
                    // solved through.
                    const LevelState customStates[] = {LevelState::Vacant, LevelState::Open,
                                                       LevelState::Solved};
                    LevelState state = page == 1  ? customStates[pick(0, 2)]
                                       : row == 3 ? LevelState::Solved
                                       : rowBeforeSolved
                                           ? pickState(LevelState::Open, LevelState::Solved)
                                           : pickState(LevelState::Locked, LevelState::Solved);
                    allSolved = allSolved && state == LevelState::Solved;
                    int length = i % 17 == 0 ? MaxPathLength : pick(0, 12);
                    std::vector<PathPoint> points;
                    for (int n = 0; n < length; n++) {
                        points.push_back({n % 5 == 0 ? INT_MIN : pick(-50, 50),
                                          n % 7 == 0 ? INT_MAX : pick(0, 10)});
                    }
                    std::string code;
                    for (int d = 0; d < CodeDigits; d++) {
                        code += (char)('0' + pick(0, 9));
                    }
                    setRecord(page, i, state, points, code.c_str());
                }
                rowBeforeSolved = allSolved;
            }
        }
        std::memcpy(expected, game.levels, sizeof game.levels);
        saveProgress();
        setDefaultProgress();
        loadProgress();
        expectSameTable();
    }
}

// ---- damaged files ---------------------------------------------------------------------------

// The valid file the damaged ones are made from: a few records of every kind.
static void setGoodTable() {
    setDefaultProgress();
    setRecord(0, 0, LevelState::Solved, {{1, 1}, {2, 1}});
    setRecord(0, 1, LevelState::Solved, {{1, 1}});
    setRecord(1, 0, LevelState::Open, {}, CodeA);
    setRecord(1, 1, LevelState::Solved, {{1, 2}, {1, 1}}, CodeB);
    setRecord(1, 3, LevelState::Open, {{4, 4}, {5, 5}}, CodeC); // reopened, keeps its old path
    setRecord(1, 99, LevelState::Open, {}, CodeB);
}

static std::string recordText(int page, const LevelRecord& record) {
    std::string text = std::to_string(static_cast<int>(record.state)) + " " +
                       std::to_string(record.solutionLength) + "\n";
    for (int n = 0; n < record.solutionLength; n++) {
        text += std::to_string(record.solution[n].x) + " " + std::to_string(record.solution[n].y) +
                "\n";
    }
    if (page == 1 && record.state != LevelState::Vacant) {
        text += std::string(record.code) + "\n";
    }
    return text;
}

const int FileRecords = PageCount * LevelsPerPage;

// Records are numbered 0..199 through the file, built-in page first.
struct Damage {
    int at;
    std::string text; // in place of the record's own
};

// The good file with the damaged records in their places, ending before record `end`.
static std::string damagedFile(const std::vector<Damage>& damage, int end = FileRecords) {
    setGoodTable();
    std::string text;
    for (int flat = 0; flat < end; flat++) {
        std::string record = recordText(flat / LevelsPerPage,
                                        game.levels[flat / LevelsPerPage][flat % LevelsPerPage]);
        for (const Damage& d : damage) {
            record = d.at == flat ? d.text : record;
        }
        text += record;
    }
    return text;
}

static std::string goodFile() {
    return damagedFile({});
}

// The good file cut inside record `at`, after `text`.
static std::string cutFile(int at, const std::string& text) {
    return damagedFile({{at, text}}, at + 1);
}

static std::string replaceAll(std::string text, char from, const std::string& to) {
    std::string result;
    for (char c : text) {
        result += c == from ? to : std::string(1, c);
    }
    return result;
}

static std::string damagedCopyPath() {
    return std::string(game.progressPath) + ".damaged";
}

// The table expected from the good file when the records in `defaulted` and those from
// `lostFrom` on could not be taken.
static void expectGoodTableBut(const std::vector<int>& defaulted, int lostFrom) {
    setGoodTable();
    static LevelRecord good[PageCount][LevelsPerPage];
    std::memcpy(good, game.levels, sizeof good);
    setDefaultProgress();
    std::memcpy(expected, game.levels, sizeof expected);
    for (int flat = 0; flat < lostFrom; flat++) {
        bool kept = std::find(defaulted.begin(), defaulted.end(), flat) == defaulted.end();
        if (kept) {
            expected[flat / LevelsPerPage][flat % LevelsPerPage] =
                good[flat / LevelsPerPage][flat % LevelsPerPage];
        }
    }
}

TEST(ProgressFile, ADamagedFileKeepsEveryValidRecordItCanStillLineUp) {
    freshGame();
    std::mt19937 random(7);
    std::string randomBytes;
    for (int i = 0; i < 2000; i++) {
        randomBytes += (char)(random() % 256);
    }
    const std::string a = CodeA, b = CodeB;
    const std::string solvedB = "3 2\n1 2\n1 1\n"; // record 101 up to its code
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> defaulted; // damaged records that keep their defaults
        int lostFrom;               // where the file stops lining up; 200 when it never does
    };
    const std::vector<Case> cases = {
        // Damage that keeps the file in line costs only the damaged record.
        {"a state above Solved, built-in", damagedFile({{0, "4 2\n1 1\n2 1\n"}}), {0}, 200},
        {"a state above Solved, custom",
         damagedFile({{101, "4 2\n1 2\n1 1\n" + b + "\n"}}),
         {101},
         200},
        {"a state below Vacant", damagedFile({{1, "-1 1\n1 1\n"}}), {1}, 200},
        {"a Vacant built-in record", damagedFile({{1, "0 1\n1 1\n"}}), {1}, 200},
        {"a Locked custom record", damagedFile({{101, "1 2\n1 2\n1 1\n" + b + "\n"}}), {101}, 200},
        {"a code of 29 digits", damagedFile({{101, solvedB + b.substr(1) + "\n"}}), {101}, 200},
        {"a code of 31 digits, a code and one more",
         damagedFile({{101, solvedB + b + "7\n"}}),
         {101},
         200},
        {"a code far beyond its field",
         damagedFile({{101, solvedB + b + b + b + b + b + "\n"}}),
         {101},
         200},
        {"a code with a NUL after its digits",
         damagedFile({{101, solvedB + b + std::string(1, '\0') + "\n"}}),
         {101},
         200},
        {"a code with a letter",
         damagedFile({{103, "2 2\n4 4\n5 5\n" + std::string(CodeC).substr(0, 29) + "x\n"}}),
         {103},
         200},
        {"custom slot 0 with a bad code gets the default custom level",
         damagedFile({{100, "2 0\n" + a.substr(0, 20) + "\n"}}),
         {100},
         200},
        {"damage in both pages",
         damagedFile({{0, "9 2\n1 1\n2 1\n"}, {103, "2 2\n4 4\n5 5\n" + a + "0\n"}}),
         {0, 103},
         200},
        {"text after the last record, longer than a read",
         goodFile() + "3 3 and more\n" + std::string(9000, '#'),
         {},
         200},
        // Damage that breaks the file's shape costs the rest of it.
        {"an empty file", "", {}, 0},
        {"cut at a record boundary", damagedFile({}, 100), {}, 100},
        {"cut inside a solution", cutFile(101, "3 2\n1 2\n"), {}, 101},
        {"cut inside a point", cutFile(0, "3 2\n1 1\n2"), {}, 0},
        {"cut before the last code", cutFile(199, "2 0\n"), {}, 199},
        {"a length below zero", damagedFile({{1, "3 -1\n"}}), {}, 1},
        {"a length above 200", damagedFile({{1, "3 201\n1 1\n"}}), {}, 1},
        {"letters for a number", damagedFile({{1, "3 1\nx 1\n"}}), {}, 1},
        {"a number with letters attached", damagedFile({{0, "3 2\n1 1\n2 1z\n"}}), {}, 0},
        {"a number beyond 32 bits", damagedFile({{0, "3 2\n1 1\n2 4294967297\n"}}), {}, 0},
        {"a NUL byte in a number", damagedFile({{1, std::string("3\0 1\n1 1\n", 9)}}), {}, 1},
        {"a bad state, then a length above 200",
         damagedFile({{1, "5 1\n1 1\n"}, {102, "0 999\n"}}),
         {1},
         102},
        {"random bytes", randomBytes, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectGoodTableBut(c.defaulted, c.lostFrom);
        writeText(game.progressPath, c.text);
        std::remove(damagedCopyPath().c_str());
        setGoodTable(); // whatever the table held before must not leak into what is read
        loadProgress();
        expectSameTable();
        // Every one of them is damage, and all but the empty file is worth a copy.
        if (c.text.empty()) {
            EXPECT_FALSE(exists(damagedCopyPath()));
        } else {
            EXPECT_TRUE(readText(damagedCopyPath()) == c.text) << "no exact damaged copy";
        }
    }
}

TEST(ProgressFile, AValidFileIsReadWholeAndLeavesNoCopy) {
    for (const std::string& text :
         {goodFile(), replaceAll(replaceAll(goodFile(), '\n', "\r\n"), ' ', "\t") + " \n\n"}) {
        freshGame();
        std::remove(damagedCopyPath().c_str());
        expectGoodTableBut({}, FileRecords);
        writeText(game.progressPath, text);
        setDefaultProgress();
        loadProgress();
        expectSameTable();
        EXPECT_FALSE(exists(damagedCopyPath()));
    }
}

// Reading leaves the built-in rows as solving would have: the first row playable, a row after
// a wholly solved one open.
TEST(ProgressFile, ReadingOpensTheRowsThatSolvingWouldHaveOpened) {
    const std::string solved(10, '3'), open(10, '2'), locked(10, '1');
    struct Case {
        const char* name;
        std::string fileStates; // built-in states in the file, one digit a record
        std::string expectedStates;
    };
    const std::vector<Case> cases = {
        {"a Locked first row",
         locked + locked + locked + locked + locked + locked + locked + locked + locked + locked,
         open + locked + locked + locked + locked + locked + locked + locked + locked + locked},
        {"Locked rows after wholly solved ones",
         solved + solved + locked + locked + locked + locked + locked + locked + locked + locked,
         solved + solved + open + locked + locked + locked + locked + locked + locked + locked},
        {"a file cut inside a row after a solved row", solved + solved + solved + "33222",
         solved + solved + solved + "3322222222" + locked + locked + locked + locked + locked +
             locked},
        {"a row after an unsolved row stays as it is",
         "3333333332" + locked + solved + open + locked + locked + locked + locked + locked +
             locked,
         "3333333332" + locked + solved + open + locked + locked + locked + locked + locked +
             locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        std::string text;
        for (char state : c.fileStates) {
            text += std::string(1, state) + " 0\n";
        }
        writeText(game.progressPath, text);
        loadProgress();
        std::string states;
        for (const LevelRecord& record : game.levels[0]) {
            states += (char)('0' + static_cast<int>(record.state));
        }
        EXPECT_EQ(states, c.expectedStates);
    }
}

// ---- writes that fail ------------------------------------------------------------------------

// The table as the writer lays it out.
static std::string tableText() {
    static char buffer[ProgressTextCapacity];
    size_t size = formProgressText(buffer, sizeof buffer);
    EXPECT_GT(size, 0u);
    return std::string(buffer, size);
}

// A directory of the test's own that any user may pass through.
static std::string freshDirectory() {
    char pattern[] = "/tmp/velmora-save-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::fprintf(stderr, "cannot make a test directory: %s\n", std::strerror(errno));
        std::abort();
    }
    chmod(pattern, 0755);
    return pattern;
}

static rlimit savedFileLimit;

// A full disk as the kernel reports it: writes past `bytes` fail (EFBIG).
static void limitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &savedFileLimit);
    rlimit limit = {bytes, savedFileLimit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

static void liftFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &savedFileLimit);
    std::signal(SIGXFSZ, SIG_DFL);
}

// Root may write where the permissions say no, so a root test saves as nobody instead.
static void saveAsNobodyWhenRoot() {
    if (getuid() == 0) {
        ASSERT_EQ(seteuid(65534), 0) << std::strerror(errno);
    }
}

static void backToRoot() {
    if (getuid() == 0) {
        ASSERT_EQ(seteuid(0), 0) << std::strerror(errno);
    }
}

static bool isLink(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

static void saveInto(const std::string& directory) {
    std::snprintf(game.progressPath, sizeof game.progressPath, "%s/velmora.cfg", directory.c_str());
}

// Back to root with the usual modes on the directory and its progress file.
static void restoreModes(const std::string& dir) {
    backToRoot();
    chmod((dir + "/velmora.cfg").c_str(), 0644);
    chmod(dir.c_str(), 0755);
}

TEST(ProgressFile, ASaveWritesTheWholeTableOrLeavesThePreviousFileWhole) {
    freshGame();
    const std::string directory = freshDirectory();
    saveInto(directory);
    for (int i = 0; i < 40; i++) {
        std::vector<PathPoint> points(MaxPathLength, PathPoint{i, 7});
        setRecord(0, i, LevelState::Solved, points);
    }
    saveProgress();
    const std::string previous = readText(game.progressPath);
    ASSERT_TRUE(previous == tableText());
    setRecord(0, 50, LevelState::Solved, {{1, 1}, {2, 1}});
    setRecord(1, 9, LevelState::Open, {}, CodeA);
    const std::string next = tableText();
    ASSERT_NE(next, previous);

    struct Case {
        const char* name;
        void (*apply)(const std::string& directory, size_t size);
        void (*lift)(const std::string& directory);
        bool saves;
    };
    const std::vector<Case> cases = {
        // No new file can be made beside it: the only copy is never rewritten in place.
        {"a read-only directory holding a file open to all",
         [](const std::string& dir, size_t) {
             chmod(dir.c_str(), 0555);
             chmod((dir + "/velmora.cfg").c_str(), 0666);
             saveAsNobodyWhenRoot();
         },
         restoreModes, false},
        {"a read-only progress file in a directory open to all",
         [](const std::string& dir, size_t) {
             chmod(dir.c_str(), 0777);
             chmod((dir + "/velmora.cfg").c_str(), 0444);
             saveAsNobodyWhenRoot();
         },
         restoreModes, false},
        {"a read-only directory holding a read-only file",
         [](const std::string& dir, size_t) {
             chmod(dir.c_str(), 0555);
             chmod((dir + "/velmora.cfg").c_str(), 0444);
             saveAsNobodyWhenRoot();
         },
         restoreModes, false},
        {"a disk full at the first byte", [](const std::string&, size_t) { limitFileSize(0); },
         [](const std::string&) { liftFileSizeLimit(); }, false},
        {"a disk full halfway", [](const std::string&, size_t size) { limitFileSize(size / 2); },
         [](const std::string&) { liftFileSizeLimit(); }, false},
        {"a disk full halfway, through a link",
         [](const std::string& dir, size_t size) {
             mkdir((dir + "/data").c_str(), 0755);
             EXPECT_EQ(rename((dir + "/velmora.cfg").c_str(), (dir + "/data/real.cfg").c_str()), 0);
             EXPECT_EQ(symlink("data/real.cfg", (dir + "/velmora.cfg").c_str()), 0);
             limitFileSize(size / 2);
         },
         [](const std::string& dir) {
             liftFileSizeLimit();
             EXPECT_TRUE(isLink(dir + "/velmora.cfg"));
             EXPECT_EQ(unlink((dir + "/velmora.cfg").c_str()), 0);
             EXPECT_EQ(rename((dir + "/data/real.cfg").c_str(), (dir + "/velmora.cfg").c_str()), 0);
             EXPECT_EQ(rmdir((dir + "/data").c_str()), 0) << "something left beside the target";
         },
         false},
        {"a disk full one byte short",
         [](const std::string&, size_t size) { limitFileSize(size - 1); },
         [](const std::string&) { liftFileSizeLimit(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(game.progressPath, previous);
        c.apply(directory, next.size());
        saveProgress();
        c.lift(directory);
        if (c.saves) {
            EXPECT_TRUE(readText(game.progressPath) == next) << "the table was not written";
        } else {
            EXPECT_TRUE(readText(game.progressPath) == previous) << "the previous file changed";
        }
        EXPECT_EQ(entriesOf(directory), std::vector<std::string>{"velmora.cfg"});
    }
    writeText(game.progressPath, previous);
    saveProgress(); // the table was kept: once the fault is gone the next save goes through
    EXPECT_TRUE(readText(game.progressPath) == next) << "the table was not written";
    EXPECT_EQ(entriesOf(directory), std::vector<std::string>{"velmora.cfg"});
    std::filesystem::remove_all(directory);
}

static mode_t permissionsOf(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

static uid_t ownerOf(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_uid : (uid_t)-1;
}

// The saved table lands in the file the progress path names, through a link if it is one,
// which keeps its permission bits and, where the saver may give it, its owner.
TEST(ProgressFile, ASaveKeepsTheLinkTheModeAndTheOwner) {
    const mode_t mask = umask(022);
    struct Case {
        const char* name;
        void (*setUp)();                  // runs in the directory
        const char* target;               // where the text lands
        mode_t mode;                      // of the target afterwards
        uid_t owner;                      // of the target afterwards
        std::vector<std::string> entries; // of the directory afterwards
        bool asNobody;                    // saves as nobody when root
        bool saves = true;                // false: the target keeps its "x"
    };
    const uid_t me = geteuid();
    const std::vector<Case> cases = {
        {"no file yet", []() {}, "velmora.cfg", 0644, me, {"velmora.cfg"}, false},
        {"a private file",
         []() {
             writeText("velmora.cfg", "x");
             chmod("velmora.cfg", 0600);
         },
         "velmora.cfg",
         0600,
         me,
         {"velmora.cfg"},
         false},
        {"a file open to its group, of another owner where we may keep it",
         []() {
             writeText("velmora.cfg", "x");
             chmod("velmora.cfg", 0660);
             if (getuid() == 0) {
                 EXPECT_EQ(chown("velmora.cfg", 65534, 65534), 0);
             }
         },
         "velmora.cfg",
         0660,
         me == 0 ? 65534 : me,
         {"velmora.cfg"},
         false},
        {"a link to a progress file in another directory",
         []() {
             mkdir("data", 0755);
             writeText("data/real.cfg", "2 0\n");
             chmod("data/real.cfg", 0604);
             EXPECT_EQ(symlink("data/real.cfg", "velmora.cfg"), 0);
         },
         "data/real.cfg",
         0604,
         me,
         {"data", "velmora.cfg"},
         false},
        {"a link to a private file that is not progress text is left alone",
         []() {
             mkdir("data", 0700);
             writeText("data/real.cfg", "x");
             chmod("data/real.cfg", 0600);
             EXPECT_EQ(symlink("data/real.cfg", "velmora.cfg"), 0);
         },
         "data/real.cfg",
         0600,
         me,
         {"data", "velmora.cfg"},
         false,
         false},
        {"a link to a file not made yet",
         []() {
             mkdir("data", 0755);
             EXPECT_EQ(symlink("data/new.cfg", "velmora.cfg"), 0);
         },
         "data/new.cfg",
         0644,
         me,
         {"data", "velmora.cfg"},
         false},
        {"a link to a file open to all in a directory we may not write in is left alone",
         []() {
             mkdir("data", 0555);
             writeText("data/real.cfg", "x");
             chmod("data/real.cfg", 0666);
             EXPECT_EQ(symlink("data/real.cfg", "velmora.cfg"), 0);
         },
         "data/real.cfg",
         0666,
         me,
         {"data", "velmora.cfg"},
         true,
         false},
    };
    const std::filesystem::path start = std::filesystem::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        setRecord(0, 3, LevelState::Solved, {{1, 1}});
        const std::string directory = freshDirectory();
        std::filesystem::current_path(directory);
        c.setUp();
        std::strcpy(game.progressPath, "velmora.cfg"); // as the game names it
        if (c.asNobody) {
            saveAsNobodyWhenRoot();
        }
        saveProgress();
        if (c.asNobody) {
            backToRoot();
        }
        std::filesystem::current_path(start);
        const std::string target = directory + "/" + c.target;
        EXPECT_TRUE(readText(target) == (c.saves ? tableText() : "x"))
            << "the table is not in " << c.target;
        EXPECT_EQ(isLink(directory + "/velmora.cfg"), c.target != std::string("velmora.cfg"));
        EXPECT_EQ(permissionsOf(target), c.mode);
        EXPECT_EQ(ownerOf(target), c.owner);
        std::vector<std::string> entries = entriesOf(directory);
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, c.entries);
        if (c.entries.size() > 1) {
            EXPECT_EQ(entriesOf(directory + "/data").size(), 1u) << "something left beside it";
        }
        chmod((directory + "/data").c_str(), 0755);
        std::filesystem::remove_all(directory);
    }
    umask(mask);
}

TEST(ProgressFile, ASaveWithNowhereToWriteLeavesNothingBehind) {
    struct Case {
        const char* name;
        const char* blocker; // made in the directory before the save
        bool blockerIsDirectory;
        const char* progressPath; // under the directory
    };
    const std::vector<Case> cases = {
        {"the directory is a regular file", "file", false, "file/velmora.cfg"},
        {"the directory does not exist", nullptr, false, "missing/velmora.cfg"},
        {"the progress path is a directory", "velmora.cfg", true, "velmora.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        const std::string directory = freshDirectory();
        std::vector<std::string> before;
        if (c.blocker) {
            std::string blocker = directory + "/" + c.blocker;
            if (c.blockerIsDirectory) {
                mkdir(blocker.c_str(), 0755);
            } else {
                writeText(blocker, "x");
            }
            before.push_back(c.blocker);
        }
        std::snprintf(game.progressPath, sizeof game.progressPath, "%s/%s", directory.c_str(),
                      c.progressPath);
        saveProgress();
        EXPECT_EQ(entriesOf(directory), before);
        if (c.blocker && c.blockerIsDirectory) {
            EXPECT_TRUE(entriesOf(directory + "/" + c.blocker).empty());
        } else if (c.blocker) {
            EXPECT_EQ(readText(directory + "/" + c.blocker), "x");
        }
        std::filesystem::remove_all(directory);
    }
}

// ---- the damaged copy ------------------------------------------------------------------------

// Each damaged file read is kept under a name of its own, the first as it was whatever follows;
// the same damage read again is kept once.
TEST(ProgressFile, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    freshGame();
    const std::string directory = freshDirectory();
    saveInto(directory);
    const std::string first = cutFile(150, "2 1\n");
    const std::string second = damagedFile({{0, "7 0\n"}});
    const std::string copy = damagedCopyPath();
    writeText(game.progressPath, first);
    loadProgress();
    saveProgress();
    EXPECT_TRUE(readText(game.progressPath) == tableText()) << "the table as read was not saved";
    EXPECT_TRUE(readText(copy) == first) << "the save reached the copy";
    writeText(game.progressPath, second); // a hand edit, read in the next run
    testing::internal::CaptureStderr();
    loadProgress();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(readText(copy) == first) << "a later damaged file replaced the first";
    EXPECT_TRUE(readText(copy + "-2") == second) << "the second damaged file was not kept";
    EXPECT_NE(said.find(copy + "-2"), std::string::npos) << "not said where: " << said;
    loadProgress(); // the same damage again: it is kept already
    std::vector<std::string> entries = entriesOf(directory);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"velmora.cfg", "velmora.cfg.damaged",
                                                 "velmora.cfg.damaged-2"}));
    saveProgress();
    EXPECT_TRUE(readText(copy + "-2") == second) << "the save reached the copy";
    std::filesystem::remove_all(directory);
}

TEST(ProgressFile, ADamagedCopyThatCannotBeMadeLeavesNothingAndCostsNothing) {
    struct Case {
        const char* name;
        void (*apply)(const std::string& directory);
        void (*lift)(const std::string& directory);
    };
    const std::vector<Case> cases = {
        {"a directory we may not write in",
         [](const std::string& dir) {
             chmod(dir.c_str(), 0555);
             saveAsNobodyWhenRoot();
         },
         [](const std::string& dir) {
             backToRoot();
             chmod(dir.c_str(), 0755);
         }},
        {"a disk full before the copy ends", [](const std::string&) { limitFileSize(100); },
         [](const std::string&) { liftFileSizeLimit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        const std::string directory = freshDirectory();
        saveInto(directory);
        const std::string damaged = cutFile(150, "2 1\n");
        writeText(game.progressPath, damaged);
        expectGoodTableBut({}, 150);
        c.apply(directory);
        loadProgress();
        c.lift(directory);
        expectSameTable();
        EXPECT_EQ(entriesOf(directory), std::vector<std::string>{"velmora.cfg"});
        EXPECT_TRUE(readText(game.progressPath) == damaged);
        std::filesystem::remove_all(directory);
    }
}

// ---- files that are not what they seem ---------------------------------------------------------

// Runs body in a child process that must end within the bound; false when it hangs, crashes or
// exits non-zero. What cannot block the game cannot block the child.
static bool runsWithin(int seconds, const std::function<bool()>& body) {
    pid_t child = fork();
    if (child == 0) {
        _exit(body() ? 0 : 1);
    }
    for (int waited = 0; waited < seconds * 100; waited++) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
}

static std::string defaultText() {
    readProgressText(nullptr, 0);
    return tableText();
}

static std::string textReadFrom(const std::string& file) {
    readProgressText(file.data(), file.size());
    return tableText();
}

static off_t sizeOf(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

static mode_t typeOf(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Every file and directory under directory, by its path there, with its permission bits.
static std::vector<std::pair<std::string, mode_t>> treeOf(const std::string& directory) {
    std::vector<std::pair<std::string, mode_t>> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        struct stat status;
        lstat(entry.path().c_str(), &status);
        tree.push_back({entry.path().lexically_relative(directory), status.st_mode & 07777});
    }
    std::sort(tree.begin(), tree.end());
    return tree;
}

static int linesOf(const std::string& text) {
    return (int)std::count(text.begin(), text.end(), '\n');
}

const char* const PrivateKey = "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n"
                               "-----END OPENSSH PRIVATE KEY-----\n";

// Start-up never blocks or floods on what the progress path names, a save never replaces
// anything but a regular file, and through a link only progress text (or an empty file, or
// none yet where the player owns the directory). What is left alone stays byte for byte as it
// was, no copy is ever readable by more people than the original, and standard error says
// once why progress is not saved.
TEST(ProgressFile, HostileFilesNeitherHangTheStartNorGetReplaced) {
    freshGame();
    const std::string good = goodFile();
    const std::string damaged = cutFile(150, "2 1\n");
    const std::string defaults = defaultText();
    const std::string read = textReadFrom(good);
    const std::string readDamaged = textReadFrom(damaged);
    const bool root = getuid() == 0;
    struct Case {
        const char* name;
        std::function<void()> setUp; // runs in the directory
        std::string table;           // the table expected after start-up
        off_t damagedCopy;           // size of the damaged copy, or -1 for none
        bool saves;                  // whether a save may replace what the path names
        mode_t typeAfter;            // of what velmora.cfg leads to after the save; 0: nothing
    };
    const std::vector<Case> cases = {
        {"a FIFO", [] { mkfifo("velmora.cfg", 0644); }, defaults, -1, false, S_IFIFO},
        {"a link to a FIFO",
         [] {
             mkfifo("pipe", 0644);
             symlink("pipe", "velmora.cfg");
         },
         defaults, -1, false, S_IFIFO},
        {"a link to a device without end", [] { symlink("/dev/zero", "velmora.cfg"); }, defaults,
         -1, false, S_IFCHR},
        {"a link to a device of random bytes", [] { symlink("/dev/urandom", "velmora.cfg"); },
         defaults, -1, false, S_IFCHR},
        {"a directory", [] { mkdir("velmora.cfg", 0755); }, defaults, -1, false, S_IFDIR},
        {"a 100 MB file: the records, then NUL bytes",
         [&good] {
             writeText("velmora.cfg", good);
             EXPECT_EQ(truncate("velmora.cfg", 100 << 20), 0);
         },
         read, 100 << 20, true, S_IFREG},
        {"NUL bytes only", [] { writeText("velmora.cfg", std::string(4096, '\0')); }, defaults,
         4096, true, S_IFREG},
        {"CRLF line ends", [&good] { writeText("velmora.cfg", replaceAll(good, '\n', "\r\n")); },
         read, -1, true, S_IFREG},
        {"a private damaged file",
         [&damaged] {
             writeText("velmora.cfg", damaged);
             chmod("velmora.cfg", 0600);
         },
         readDamaged, (off_t)damaged.size(), true, S_IFREG},
        {"a link to a private key",
         [] {
             mkdir("home", 0700);
             writeText("home/id_ed25519", PrivateKey);
             chmod("home/id_ed25519", 0600);
             symlink("home/id_ed25519", "velmora.cfg");
         },
         defaults, -1, false, S_IFREG},
        {"a link to a damaged progress file",
         [&damaged] {
             mkdir("data", 0755);
             writeText("data/real.cfg", damaged);
             symlink("data/real.cfg", "velmora.cfg");
         },
         readDamaged, -1, false, S_IFREG},
        {"a link to a progress file",
         [&good] {
             mkdir("data", 0755);
             writeText("data/real.cfg", good);
             symlink("data/real.cfg", "velmora.cfg");
         },
         read, -1, true, S_IFREG},
        {"a link to an empty file",
         [] {
             writeText("empty", "");
             symlink("empty", "velmora.cfg");
         },
         defaults, -1, true, S_IFREG},
        {"a link to a missing file in someone else's directory",
         [root] {
             mkdir("theirs", 0777);
             chmod("theirs", 0777);
             if (root) {
                 EXPECT_EQ(chown("theirs", 65534, 65534), 0);
             }
             symlink("theirs/velmora.cfg", "velmora.cfg");
         },
         defaults, -1, !root, root ? (mode_t)0 : S_IFREG},
        {"a looping link",
         [] {
             symlink("other.cfg", "velmora.cfg");
             symlink("velmora.cfg", "other.cfg");
         },
         defaults, -1, false, 0},
    };
    const std::filesystem::path start = std::filesystem::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string directory = freshDirectory();
        const std::string errors = directory + ".stderr";
        std::filesystem::current_path(directory);
        c.setUp();
        struct stat before;
        bool regular = stat("velmora.cfg", &before) == 0 && S_ISREG(before.st_mode);
        const mode_t permissions = regular ? before.st_mode & 07777 : 0;
        const std::string bytes =
            regular && before.st_size < (1 << 20) ? readText("velmora.cfg") : "";
        const auto tree = treeOf(directory);
        std::strcpy(game.progressPath, "velmora.cfg");
        // A save is asked for only where it cannot touch the system's own devices.
        bool trySave = c.typeAfter != S_IFCHR;
        EXPECT_TRUE(runsWithin(10, [&c, trySave, &errors] {
            if (!std::freopen(errors.c_str(), "w", stderr)) {
                return false;
            }
            setvbuf(stderr, nullptr, _IONBF, 0);
            loadProgress();
            bool asExpected = tableText() == c.table;
            return asExpected &&
                   (!trySave || (saveProgress() == c.saves && saveProgress() == c.saves));
        })) << "start-up hung, crashed or read the wrong table";
        struct stat target;
        EXPECT_EQ(stat("velmora.cfg", &target) == 0 ? target.st_mode & S_IFMT : 0, c.typeAfter);
        EXPECT_EQ(sizeOf("velmora.cfg.damaged"), c.damagedCopy);
        if (!c.saves) {
            EXPECT_EQ(linesOf(readText(errors)), 1) << "not said once: " << readText(errors);
            EXPECT_EQ(treeOf(directory), tree) << "something was made, changed or removed";
            if (regular) {
                EXPECT_TRUE(readText("velmora.cfg") == bytes) << "what it leads to changed";
            }
        }
        for (const auto& [name, mode] : treeOf(directory)) {
            if (regular && name != "velmora.cfg" &&
                std::find(tree.begin(), tree.end(), std::make_pair(name, mode)) == tree.end()) {
                EXPECT_EQ(mode & ~permissions, 0u) << name << " is open to more than the original";
            }
        }
        std::filesystem::current_path(start);
        std::filesystem::remove_all(directory);
        std::remove(errors.c_str());
    }
    freshGame();
}

// Root may make a device node of its own: a link to it is refused as the links above are.
TEST(ProgressFile, ASaveThroughALinkToADeviceLeavesTheDevice) {
    if (getuid() != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    freshGame();
    const std::string directory = freshDirectory();
    const std::string device = directory + "/null";
    ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
    saveInto(directory);
    ASSERT_EQ(symlink("null", game.progressPath), 0);
    loadProgress();
    EXPECT_FALSE(saveProgress());
    EXPECT_EQ(typeOf(device), S_IFCHR);
    EXPECT_EQ(typeOf(game.progressPath), S_IFLNK);
    std::filesystem::remove_all(directory);
}

// ---- kills during a save
// -------------------------------------------------------------------------

// What a careless saver does: the only copy opened, truncated and written in place. Only here
// to show that the kill trials below catch it.
static bool saveInPlace(const char* path, const std::string& text) {
    std::FILE* file = std::fopen(path, "w");
    if (!file) {
        return false;
    }
    for (size_t at = 0; at < text.size(); at += 4096) {
        std::fwrite(text.data() + at, 1, std::min<size_t>(4096, text.size() - at), file);
        std::fflush(file);
    }
    return std::fclose(file) == 0;
}

struct KillTrials {
    int trials;
    int old, next; // trials that left the old file, the new one
    int leftovers; // new files a kill left beside the target
};

// Microseconds from starting a child to its end.
static int childTime(const std::function<pid_t()>& start) {
    auto started = std::chrono::steady_clock::now();
    waitpid(start(), nullptr, 0);
    return (int)std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now() - started)
        .count();
}

// The old text is on disk; a child saves the new one over and over and is killed with SIGKILL
// at a random moment. After each kill the file must hold exactly the old or the new text.
// `target` is where the text lands, `asNobody` drops root in the child first.
static KillTrials killDuringSaves(const std::function<void()>& save, const std::string& target,
                                  bool asNobody, int trials, const std::string& old,
                                  const std::string& next) {
    auto saver = [&](bool once) {
        pid_t child = fork();
        if (child == 0) {
            if (asNobody && getuid() == 0 && setuid(65534) != 0) {
                _exit(3);
            }
            std::freopen("/dev/null", "w", stderr);
            do {
                save();
            } while (!once);
            _exit(0);
        }
        return child;
    };
    // The kills fall anywhere up to twice the time a child takes to make one save here (6 ms
    // at least): under a sanitizer, or on a busy machine, that is longer than on an idle one.
    writeText(target, old);
    const int saveTime = childTime([&] { return saver(true); });
    std::mt19937 random(11);
    KillTrials result = {trials, 0, 0, 0};
    for (int trial = 0; trial < trials; trial++) {
        writeText(target, old);
        pid_t child = saver(false);
        usleep(std::uniform_int_distribution<int>(0, std::max(6000, 2 * saveTime))(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string found = readText(target);
        result.old += found == old;
        result.next += found == next;
    }
    for (const std::string& name : entriesOf(std::filesystem::path(target).parent_path())) {
        result.leftovers += name.find(".save-") != std::string::npos;
    }
    return result;
}

static std::string describe(const KillTrials& t) {
    return std::to_string(t.trials) + " kills: " + std::to_string(t.old) + " old, " +
           std::to_string(t.next) + " new, " + std::to_string(t.trials - t.old - t.next) +
           " damaged, " + std::to_string(t.leftovers) + " leftovers";
}

// Every leftover's time put back two minutes, as if the crash were that long ago.
static void ageEntries(const std::string& directory) {
    for (const std::string& name : entriesOf(directory)) {
        timeval times[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
        lutimes((directory + "/" + name).c_str(), times);
    }
}

// The progress file and the settings file, each saved by the same rules: the old text and the
// new, the file's name, how the game saves it and how it reads it.
struct SavedKind {
    const char* name;
    const char* file; // in the directory
    std::string old, next;
    std::function<void()> save, load;
    const char* path; // the game's name for it, once read
};

// The table of the trials: four rows solved with long paths; record 77 solved in the new one.
static void setTrialTable(bool next) {
    setDefaultProgress();
    for (int i = 0; i < 40; i++) {
        setRecord(0, i, LevelState::Solved, std::vector<PathPoint>(MaxPathLength, PathPoint{i, 3}));
    }
    if (next) {
        setRecord(0, 77, LevelState::Solved, {{1, 1}, {2, 1}});
    }
}

static std::vector<SavedKind> savedKinds() {
    freshGame();
    setTrialTable(false);
    const std::string old = tableText();
    setTrialTable(true);
    const std::string next = tableText();
    return {
        {"progress", "velmora.cfg", old, next,
         [] {
             setTrialTable(true);
             saveProgress();
         },
         [] { loadProgress(); }, game.progressPath},
        {"settings", "velmora-settings.cfg", "velmora settings 1\nmute 0\n",
         "velmora settings 1\nmute 1\n",
         [] {
             game.muted = 1;
             saveSettings();
         },
         [] { loadSettings(); }, game.settingsPath},
    };
}

TEST(ProgressFile, AKillDuringASaveLeavesTheOldFileOrTheNewOneWhole) {
    struct Case {
        const char* name;
        const char* target; // under the directory, where the text lands
        bool link;          // the file's name links to the target
        mode_t directoryMode;
        bool saves; // whether the new text can ever land
    };
    const std::vector<Case> cases = {
        {"a directory we may write in", "", false, 0755, true},
        {"through a link", "data/real.cfg", true, 0755, true},
        {"a directory we may not write in, the file open to all", "", false, 0555, false},
    };
    const int trials = 200;
    for (const SavedKind& kind : savedKinds()) {
        for (const Case& c : cases) {
            const std::string name = std::string(kind.name) + ", " + c.name;
            SCOPED_TRACE(name);
            const std::string directory = freshDirectory();
            const std::string target = directory + "/" + (c.link ? c.target : kind.file);
            saveInto(directory);
            if (c.link) {
                mkdir((directory + "/data").c_str(), 0755);
                ASSERT_EQ(symlink(c.target, (directory + "/" + kind.file).c_str()), 0);
            }
            writeText(target, kind.old);
            chmod(target.c_str(), 0666);
            kind.load();
            chmod(directory.c_str(), c.directoryMode);
            KillTrials saved =
                killDuringSaves(kind.save, target, !c.saves, trials, kind.old, kind.next);
            std::printf("the game's save, %s: %s\n", name.c_str(), describe(saved).c_str());
            EXPECT_EQ(saved.old + saved.next, trials) << describe(saved);
            EXPECT_EQ(saved.next > 0, c.saves) << describe(saved);
            EXPECT_TRUE(isLink(kind.path) == c.link);

            // The next start clears what the kills left, and only that.
            chmod(directory.c_str(), 0755);
            ageEntries(directory);
            kind.load();
            std::vector<std::string> entries = entriesOf(directory);
            std::sort(entries.begin(), entries.end());
            const std::vector<std::string> left = c.link
                                                      ? std::vector<std::string>{"data", kind.file}
                                                      : std::vector<std::string>{kind.file};
            EXPECT_EQ(entries, left);
            if (c.link) {
                ageEntries(directory + "/data");
                kind.load();
                EXPECT_EQ(entriesOf(directory + "/data"), std::vector<std::string>{"real.cfg"});
            }

            // The same trials catch a saver that writes in place.
            chmod(directory.c_str(), c.directoryMode);
            const char* path = kind.path;
            const std::string next = kind.next;
            KillTrials naive = killDuringSaves([path, &next] { saveInPlace(path, next); }, target,
                                               !c.saves, trials, kind.old, kind.next);
            std::printf("a save in place, %s: %s\n", name.c_str(), describe(naive).c_str());
            ASSERT_NE(naive.old, naive.trials) << "the careless save never ran";
            EXPECT_LT(naive.old + naive.next, trials) << "the trials cannot tell a careless save";
            chmod(directory.c_str(), 0755);
            std::filesystem::remove_all(directory);
        }
    }
    freshGame();
}

// A damaged file's copy is whole or not there, however a kill cuts it short; what a kill left
// is cleared by a later start.
TEST(ProgressFile, AKillDuringTheDamagedCopyLeavesAWholeCopyOrNone) {
    freshGame();
    const std::string directory = freshDirectory();
    saveInto(directory);
    const std::string damaged = goodFile() + "x" + std::string(3 << 20, ' ');
    writeText(game.progressPath, damaged);
    auto copyInChild = [] {
        pid_t child = fork();
        if (child == 0) {
            std::freopen("/dev/null", "w", stderr);
            loadProgress();
            _exit(0);
        }
        return child;
    };
    // The kills fall anywhere up to twice the time a whole copy takes here (8 ms at least): a
    // build under a sanitizer, or a busy machine, takes longer than an idle one.
    const int copyTime = childTime(copyInChild);
    ASSERT_EQ(readText(damagedCopyPath()), damaged);
    std::remove(damagedCopyPath().c_str());
    std::mt19937 random(5);
    int whole = 0, none = 0, cut = 0;
    for (int trial = 0; trial < 100; trial++) {
        pid_t child = copyInChild();
        usleep(std::uniform_int_distribution<int>(0, std::max(8000, 2 * copyTime))(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string copy = damagedCopyPath();
        if (!exists(copy)) {
            none++;
        } else if (readText(copy) == damaged) {
            whole++;
        } else {
            cut++;
        }
        std::remove(copy.c_str());
    }
    std::printf("copies of a damaged file killed: %d whole, %d none, %d cut short\n", whole, none,
                cut);
    EXPECT_EQ(cut, 0);
    EXPECT_GT(whole, 0) << "no copy was ever finished";
    EXPECT_GT(none, 0) << "no kill came before a copy was finished";
    ageEntries(directory);
    loadProgress();
    std::vector<std::string> entries = entriesOf(directory);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"velmora.cfg", "velmora.cfg.damaged"}));
    std::filesystem::remove_all(directory);
}

// Leftovers are cleared only when they are certainly ours and certainly abandoned.
TEST(ProgressFile, TheStartClearsOnlyLeftoversOfSavesThatEnded) {
    freshGame();
    const std::string directory = freshDirectory();
    saveInto(directory);
    pid_t ended = fork();
    if (ended == 0) {
        _exit(0);
    }
    waitpid(ended, nullptr, 0);
    const std::string dead = std::to_string(ended);
    const std::string alive = std::to_string(getppid());
    struct Case {
        std::string name;
        bool cleared;
        bool old = true;
    };
    std::vector<Case> cases = {
        {"velmora.cfg.save-" + dead + "-a1B2c3", true},
        {"velmora.cfg.save-" + dead + "-a1B2c3", false, false}, // only a moment old
        {"velmora.cfg.save-" + alive + "-x9Y8z7", false},       // its saver still runs
        {"velmora.cfg.save-" + dead + "-a1B2c", false},         // not a name a save makes
        {"velmora.cfg.save-" + dead + "-a1B2c3d", false},
        {"velmora.cfg.save--a1B2c3", false},
        {"velmora.cfg.save-" + dead + "-a1B.c3", false},
        {"other.cfg.save-" + dead + "-a1B2c3", false}, // another file's
        // Without a process id the name may be the player's own copy, whatever it holds.
        {"velmora.cfg.a1B2c3", false},
        {"velmora.cfg.backup", false},
        {"velmora.cfg.before", false},
        {"velmora.cfg.saved1", false},
        {"velmora.cfg.2026ab", false},
        {"velmora.cfg.a1B2c", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(directory);
        mkdir(directory.c_str(), 0755);
        writeText(directory + "/" + c.name, "1 0\n");
        if (c.old) {
            ageEntries(directory);
        }
        loadProgress();
        EXPECT_EQ(exists(directory + "/" + c.name), !c.cleared);
    }
    // Not a regular file of ours: a link, a directory, a file of another owner.
    std::filesystem::remove_all(directory);
    mkdir(directory.c_str(), 0755);
    const std::string name = directory + "/velmora.cfg.save-" + dead + "-";
    writeText(directory + "/kept", "x");
    symlink("kept", (name + "link00").c_str());
    mkdir((name + "dir000").c_str(), 0755);
    writeText(name + "other0", "1 0\n");
    writeText(directory + "/velmora.cfg.Notes1", "1 0\nnot progress\n");
    if (getuid() == 0) {
        EXPECT_EQ(chown((name + "other0").c_str(), 65534, 65534), 0);
    }
    ageEntries(directory);
    loadProgress();
    EXPECT_TRUE(isLink(name + "link00"));
    EXPECT_EQ(readText(directory + "/kept"), "x");
    EXPECT_EQ(typeOf(name + "dir000"), S_IFDIR);
    EXPECT_EQ(exists(name + "other0"), getuid() == 0);
    EXPECT_TRUE(exists(directory + "/velmora.cfg.Notes1")) << "not progress text";
    std::filesystem::remove_all(directory);
}

// Two runs sharing one store, each saving its whole table, each having started from base.
TEST(ProgressMerge, WhatEitherRunSavedIsKept) {
    freshGame();
    setRecord(0, 0, LevelState::Solved, {{1, 1}, {1, 2}});
    setRecord(1, 5, LevelState::Open, {}, CodeC);
    std::string base = tableText();
    // The other run: solves level 1 its own way, and level 2; saves codes into slots 3 and 5,
    // and solves slot 6, which both runs hold.
    setRecord(0, 0, LevelState::Solved, {{2, 2}, {2, 3}});
    setRecord(0, 1, LevelState::Solved, {{3, 3}, {3, 4}});
    setRecord(1, 3, LevelState::Open, {}, CodeA);
    setRecord(1, 5, LevelState::Open, {}, CodeA);
    setRecord(1, 6, LevelState::Solved, {{4, 4}, {4, 5}}, CodeB);
    std::string stored = tableText();
    // This run: solves level 3, saves into slots 4 and 5, and holds slot 6 open.
    ASSERT_TRUE(readProgressText(base.data(), base.size()));
    setRecord(0, 2, LevelState::Solved, {{5, 5}, {5, 6}});
    setRecord(1, 4, LevelState::Open, {}, CodeB);
    setRecord(1, 5, LevelState::Open, {}, CodeB);
    setRecord(1, 6, LevelState::Open, {}, CodeB);
    mergeStoredProgress(base.data(), base.size(), stored.data(), stored.size());

    EXPECT_EQ(game.levels[0][0].solution[0].x, 1); // this run's own winning path stays
    EXPECT_EQ(game.levels[0][1].state,
              LevelState::Solved); // the other run's win is kept, path and all
    EXPECT_EQ(game.levels[0][1].solutionLength, 2);
    EXPECT_EQ(game.levels[0][1].solution[0].x, 3);
    EXPECT_EQ(game.levels[0][2].state, LevelState::Solved);
    EXPECT_EQ(game.levels[0][3].state, LevelState::Open);
    EXPECT_STREQ(game.levels[1][3].code, CodeA); // saved only there
    EXPECT_STREQ(game.levels[1][4].code, CodeB); // saved only here
    EXPECT_STREQ(game.levels[1][5].code, CodeB); // saved in both: this save is the newest
    EXPECT_EQ(game.levels[1][6].state, LevelState::Solved); // the same code: the higher state
    EXPECT_EQ(game.levels[1][6].solution[0].x, 4);

    // A state never falls, and a row opens when the other run solved the one before.
    base = tableText();
    for (int i = 0; i < RowLength; i++) {
        setRecord(0, i, LevelState::Solved, {{1, 1}, {1, 2}});
    }
    stored = tableText();
    ASSERT_TRUE(readProgressText(base.data(), base.size()));
    std::string own = tableText();
    mergeStoredProgress(base.data(), base.size(), stored.data(), stored.size());
    EXPECT_EQ(game.levels[0][RowLength].state, LevelState::Open);
    mergeStoredProgress(base.data(), base.size(), own.data(), own.size());
    EXPECT_EQ(game.levels[0][RowLength - 1].state, LevelState::Solved);
}
