// The progress file's text: forming it from the table, and reading whatever a file holds
// without ever trusting it or throwing any of it away.
#include "progress/progress_file.h"

#include "codes/level_code.h"
#include "progress/level_table.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

void setDefaultProgress() {
    for (auto& page : game.levels) {
        for (LevelRecord& record : page) {
            record = LevelRecord{};
            record.state = LevelState::Vacant;
        }
    }
    for (int i = 0; i < LevelsPerPage; i++) {
        game.levels[0][i].state = i < RowLength ? LevelState::Open : LevelState::Locked;
    }
    game.levels[1][0].state = LevelState::Open;
    std::memcpy(game.levels[1][0].code, game.defaultCustomCode, sizeof game.defaultCustomCode);
}

// ---- writing ---------------------------------------------------------------------------------

size_t formProgressText(char* buffer, size_t capacity) {
    size_t size = 0;
    // One line at a time; a line that does not fit ends the text.
    auto line = [&](const char* format, auto... values) {
        if (size >= capacity) {
            return false;
        }
        int written = std::snprintf(buffer + size, capacity - size, format, values...);
        if (written < 0 || (size_t)written >= capacity - size) {
            size = capacity;
            return false;
        }
        size += (size_t)written;
        return true;
    };
    for (int page = 0; page < PageCount; page++) {
        for (const LevelRecord& record : game.levels[page]) {
            int length = record.solutionLength;
            length = length < 0 ? 0 : length > MaxPathLength ? MaxPathLength : length;
            if (!line("%d %d\n", (int)record.state, length)) {
                return 0;
            }
            for (int i = 0; i < length; i++) {
                const PathPoint& point = record.solution[i];
                if (!line("%d %d\n", (int)point.x, (int)point.y)) {
                    return 0;
                }
            }
            if (page == 1 && record.state != LevelState::Vacant && !line("%.31s\n", record.code)) {
                return 0;
            }
        }
    }
    return size;
}

// ---- reading ---------------------------------------------------------------------------------

// A word of the file: the longest worth keeping is a code, 30 digits; one more character
// tells a too long word from a code.
struct Word {
    char text[CodeDigits + 2];
    int length;
    bool tooLong;
};

// The text being read and how far the reader has come.
struct TextReader {
    const char* text;
    size_t size;
    size_t at;
};

// The next character, or EOF at the end of the text.
static int nextChar(TextReader* file) {
    return file->at < file->size ? (unsigned char)file->text[file->at++] : EOF;
}

static bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next white-space-delimited word; false at the end of the file. Characters beyond the
// capacity are read and dropped, so nothing is written past the word.
static bool readWord(TextReader* file, Word* word) {
    int c = nextChar(file);
    while (c != EOF && isSpace(c)) {
        c = nextChar(file);
    }
    if (c == EOF) {
        return false;
    }
    word->length = 0;
    word->tooLong = false;
    while (c != EOF && !isSpace(c)) {
        if (word->length < (int)sizeof word->text - 1) {
            word->text[word->length++] = (char)c;
        } else {
            word->tooLong = true;
        }
        c = nextChar(file);
    }
    word->text[word->length] = '\0';
    return true;
}

// A decimal number as "%d" reads it (a sign, then digits), that fits 32 bits.
static bool readNumber(TextReader* file, int32_t* value) {
    Word word;
    if (!readWord(file, &word) || word.tooLong) {
        return false;
    }
    bool negative = word.text[0] == '-';
    int first = negative || word.text[0] == '+' ? 1 : 0;
    if (first == word.length) {
        return false;
    }
    int64_t magnitude = 0;
    for (int i = first; i < word.length; i++) {
        char c = word.text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > (int64_t)INT32_MAX + 1) {
            return false;
        }
    }
    int64_t number = negative ? -magnitude : magnitude;
    if (number > INT32_MAX) {
        return false;
    }
    *value = (int32_t)number;
    return true;
}

// How far a record of the file could be taken.
enum class RecordReading {
    ValidRecord,   // kept as read
    DamagedRecord, // whole in shape but not valid: it keeps its defaults
    LostAlignment  // the file no longer lines up here
};

// One record of the given page into record, which starts empty.
static RecordReading readRecord(TextReader* file, int page, LevelRecord* record) {
    int32_t state = 0;
    int32_t length = 0;
    if (!readNumber(file, &state) || !readNumber(file, &length) || length < 0 ||
        length > MaxPathLength) {
        return RecordReading::LostAlignment;
    }
    // Any number is kept as read; only the states below are valid.
    LevelState kept = static_cast<LevelState>(state);
    record->state = kept;
    record->solutionLength = length;
    for (int i = 0; i < length; i++) {
        if (!readNumber(file, &record->solution[i].x) ||
            !readNumber(file, &record->solution[i].y)) {
            return RecordReading::LostAlignment;
        }
    }
    bool valid = kept == LevelState::Open || kept == LevelState::Solved ||
                 kept == (page == 0 ? LevelState::Locked : LevelState::Vacant);
    if (page == 1 && kept != LevelState::Vacant) {
        Word word;
        if (!readWord(file, &word)) {
            return RecordReading::LostAlignment;
        }
        valid = valid && word.length == CodeDigits && levelCodeTextIsValid(word.text);
        if (valid) {
            std::memcpy(record->code, word.text, CodeDigits + 1);
        }
    }
    return valid ? RecordReading::ValidRecord : RecordReading::DamagedRecord;
}

// How a file is read, the one place for every rule:
//   - records are taken in file order. A record is two numbers, state and length; a length of
//     0..200; that many points of two numbers; and, for a custom record whose state is
//     anything but Vacant, one word: its code;
//   - a number is an optional sign and decimal digits within 32 bits, nothing else attached;
//   - a record is valid when its state is one the page can hold (Locked, Open or Solved on the
//     built-in page, Vacant, Open or Solved on the custom page) and its code word, where it
//     has one, is exactly 30 digits; a valid record is kept as read;
//   - a record that is whole in shape but not valid (a state the page cannot hold, a code word
//     of other length or with other characters) keeps its defaults, solution and all, and
//     reading goes on, since the next record still starts where it should. A word of 31
//     digits would fit the code field but is no code, and any 30 of its digits could be a
//     level the player never made, so it is refused like any other;
//   - where the shape breaks (the file ends, text where a number belongs, a length outside
//     0..200) the file no longer lines up: that record and all after it keep their defaults;
//   - the defaults are those of a first start, so a damaged custom slot 0 holds the default
//     custom level again and any other damaged custom slot is Vacant;
//   - stored points are kept as read, even outside any grid: Solve refuses a path that is not
//     a chain of neighbouring cells on the board;
//   - anything but white space after the last record is damage too, though nothing before it
//     is lost;
//   - a file with any damage is kept aside by the edge that read it before a save can
//     replace it (loadProgress), so what the reader could not take is never lost;
//   - after reading, the first built-in row and every row after a wholly solved one are
//     opened, as solving would have left them, so a damaged file never locks the player out.
// Every record the game writes passes these rules, so its own files read back exactly.
static bool readRecords(TextReader* file) {
    bool valid = true;
    for (int page = 0; page < PageCount; page++) {
        for (int index = 0; index < LevelsPerPage; index++) {
            LevelRecord record{};
            RecordReading reading = readRecord(file, page, &record);
            if (reading == RecordReading::LostAlignment) {
                return false;
            }
            if (reading == RecordReading::ValidRecord) {
                game.levels[page][index] = record;
            } else {
                valid = false;
            }
        }
    }
    Word rest;
    return valid && !readWord(file, &rest);
}

static void openDueRows() {
    for (int i = 0; i < RowLength; i++) {
        if (game.levels[0][i].state == LevelState::Locked) {
            game.levels[0][i].state = LevelState::Open;
        }
    }
    for (int first = 0; first < LevelsPerPage; first += RowLength) {
        unlockNextRow(first);
    }
}

bool readProgressText(const char* text, size_t size) {
    loadBuiltInCodes();
    setDefaultProgress();
    bool valid = true;
    if (text) {
        TextReader reader = {text, size, 0};
        valid = readRecords(&reader);
        openDueRows();
    }
    for (int i = 0; i < LevelsPerPage; i++) {
        std::memcpy(game.levels[0][i].code, game.builtInCodes[i], sizeof game.builtInCodes[i]);
    }
    return valid;
}

// ---- merging ---------------------------------------------------------------------------------

static bool sameRecord(const LevelRecord& a, const LevelRecord& b) {
    return a.state == b.state && a.solutionLength == b.solutionLength &&
           std::strncmp(a.code, b.code, CodeDigits) == 0 &&
           std::memcmp(a.solution, b.solution, sizeof a.solution[0] * (size_t)a.solutionLength) ==
               0;
}

// The tables read from the texts being merged, kept out of the stack: each is large.
static LevelRecord ownTable[PageCount][LevelsPerPage];
static LevelRecord baseTable[PageCount][LevelsPerPage];
static LevelRecord storedTable[PageCount][LevelsPerPage];

void mergeStoredProgress(const char* base, size_t baseSize, const char* stored, size_t storedSize) {
    std::memcpy(ownTable, game.levels, sizeof ownTable);
    readProgressText(base, baseSize);
    std::memcpy(baseTable, game.levels, sizeof baseTable);
    readProgressText(stored, storedSize);
    std::memcpy(storedTable, game.levels, sizeof storedTable);
    std::memcpy(game.levels, ownTable, sizeof ownTable);
    for (int i = 0; i < LevelsPerPage; i++) {
        if (storedTable[0][i].state > ownTable[0][i].state) {
            game.levels[0][i] = storedTable[0][i];
        }
        const LevelRecord& own = ownTable[1][i];
        const LevelRecord& theirs = storedTable[1][i];
        bool sameCode = own.state != LevelState::Vacant && theirs.state != LevelState::Vacant &&
                        std::strncmp(own.code, theirs.code, CodeDigits) == 0;
        if (sameCode ? theirs.state > own.state : sameRecord(own, baseTable[1][i])) {
            game.levels[1][i] = theirs;
        }
    }
    for (int first = 0; first < LevelsPerPage; first += RowLength) {
        unlockNextRow(first);
    }
}

bool saveProgress() {
    return game.platform.saveProgress && game.platform.saveProgress();
}
