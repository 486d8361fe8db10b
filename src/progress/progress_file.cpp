// The progress file: writing it so that a failure never costs the previous file, and reading
// whatever a file holds without ever trusting it or throwing any of it away.
#include "progress/progress_file.h"

#include "codes/level_code.h"
#include "progress/level_table.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void setDefaultProgress() {
    for (auto& page : game.levels) {
        for (LevelRecord& record : page) {
            record = LevelRecord{};
            record.state = Vacant;
        }
    }
    for (int i = 0; i < LevelsPerPage; i++) {
        game.levels[0][i].state = i < RowLength ? Open : Locked;
    }
    game.levels[1][0].state = Open;
    std::memcpy(game.levels[1][0].code, game.defaultCustomCode, sizeof game.defaultCustomCode);
}

// ---- writing ---------------------------------------------------------------------------------

bool writeProgressTo(std::FILE* file) {
    for (int page = 0; page < PageCount; page++) {
        for (const LevelRecord& record : game.levels[page]) {
            if (std::fprintf(file, "%d %d\n", (int)record.state, (int)record.solutionLength) < 0) {
                return false;
            }
            for (int i = 0; i < record.solutionLength; i++) {
                const PathPoint& point = record.solution[i];
                if (std::fprintf(file, "%d %d\n", (int)point.x, (int)point.y) < 0) {
                    return false;
                }
            }
            if (page == 1 && record.state != Vacant &&
                std::fprintf(file, "%.31s\n", record.code) < 0) {
                return false;
            }
        }
    }
    return true;
}

// All of text, however many writes the system takes for it; false at the first that fails.
static bool writeAll(int descriptor, const char* text, size_t size) {
    while (size > 0) {
        ssize_t written = write(descriptor, text, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text += written;
        size -= (size_t)written;
    }
    return true;
}

static void syncDirectoryOf(const char* path) {
    char directory[PATH_MAX];
    std::snprintf(directory, sizeof directory, "%s", path);
    char* slash = std::strrchr(directory, '/');
    if (!slash) {
        std::strcpy(directory, ".");
    } else {
        slash[slash == directory ? 1 : 0] = '\0';
    }
    int descriptor = open(directory, O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

static void writeInPlace(const char* path, const char* text, size_t size) {
    int descriptor = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (descriptor < 0) {
        return;
    }
    if (writeAll(descriptor, text, size)) {
        fsync(descriptor);
    }
    close(descriptor);
}

static void saveText(const char* text, size_t size) {
    char target[PATH_MAX];
    bool resolved = realpath(game.progressPath, target) != nullptr;
    if (!resolved) {
        std::snprintf(target, sizeof target, "%s", game.progressPath);
    }
    if (faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
        return;
    }
    struct stat old;
    bool hadFile = stat(target, &old) == 0;
    struct stat link;
    bool linkToNothing = !resolved && lstat(target, &link) == 0 && S_ISLNK(link.st_mode);
    char temporary[PATH_MAX + 8];
    std::snprintf(temporary, sizeof temporary, "%s.XXXXXX", target);
    int descriptor = linkToNothing ? -1 : mkstemp(temporary);
    if (descriptor < 0) {
        writeInPlace(target, text, size);
        return;
    }
    mode_t mask = umask(0);
    umask(mask);
    mode_t mode = hadFile ? old.st_mode & 0777 : 0666 & ~mask;
    bool written = !hadFile || fchown(descriptor, old.st_uid, old.st_gid) == 0 || errno == EPERM;
    written = written && fchmod(descriptor, mode) == 0 && writeAll(descriptor, text, size) &&
              fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (!written || std::rename(temporary, target) != 0) {
        unlink(temporary);
        return;
    }
    syncDirectoryOf(target);
}

// How the table is saved, the one place for every rule:
//   - the whole text is made in memory first; unless it is complete nothing is written;
//   - the file saved is the one the progress path names: a link is followed to its target, so
//     the link stays a link;
//   - a file we may not write is left alone, as writing in place would leave it;
//   - the text goes to a new file beside the target, which takes the old file's owner and
//     group where we may give them (only root may give a file away) and its permission bits
//     (without an old file, those of a plainly created one); it is written, put on the disk,
//     and only then renamed over the target, and the rename is made durable. A crash, a full
//     disk or any other failure before the rename leaves the previous file whole and removes
//     the new one;
//   - when no file can be made beside the target (a directory we may not write in) but the
//     target itself can be written, or a link leads to a file not made yet, the text is
//     written in place: opened and truncated, written in one go and put on the disk, so the
//     file is open to damage no longer than that one write takes;
//   - the table in memory is never touched and nothing is reported: play goes on, and the
//     next save tries again.
void saveProgress() {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* memory = open_memstream(&text, &size);
    if (!memory) {
        return;
    }
    bool made = writeProgressTo(memory);
    made = std::fclose(memory) == 0 && made;
    if (made) {
        saveText(text, size);
    }
    std::free(text);
}

// ---- reading ---------------------------------------------------------------------------------

// A word of the file: the longest worth keeping is a code, 30 digits; one more character
// tells a too long word from a code.
struct Word {
    char text[CodeDigits + 2];
    int length;
    bool tooLong;
};

static bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next white-space-delimited word; false at the end of the file. Characters beyond the
// capacity are read and dropped, so nothing is written past the word.
static bool readWord(std::FILE* file, Word* word) {
    int c = std::getc(file);
    while (c != EOF && isSpace(c)) {
        c = std::getc(file);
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
        c = std::getc(file);
    }
    word->text[word->length] = '\0';
    return true;
}

// A decimal number as "%d" reads it (a sign, then digits), that fits 32 bits.
static bool readNumber(std::FILE* file, int32_t* value) {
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
enum RecordReading {
    SoundRecord,   // kept as read
    DamagedRecord, // whole in shape but not sound: it keeps its defaults
    LostAlignment  // the file no longer lines up here
};

// One record of the given page into record, which starts empty.
static RecordReading readRecord(std::FILE* file, int page, LevelRecord* record) {
    int32_t state = 0;
    int32_t length = 0;
    if (!readNumber(file, &state) || !readNumber(file, &length) || length < 0 ||
        length > MaxPathLength) {
        return LostAlignment;
    }
    record->state = state;
    record->solutionLength = length;
    for (int i = 0; i < length; i++) {
        if (!readNumber(file, &record->solution[i].x) ||
            !readNumber(file, &record->solution[i].y)) {
            return LostAlignment;
        }
    }
    bool sound = state == Open || state == Solved || state == (page == 0 ? Locked : Vacant);
    if (page == 1 && state != Vacant) {
        Word word;
        if (!readWord(file, &word)) {
            return LostAlignment;
        }
        sound = sound && word.length == CodeDigits && levelCodeTextIsValid(word.text);
        if (sound) {
            std::memcpy(record->code, word.text, CodeDigits + 1);
        }
    }
    return sound ? SoundRecord : DamagedRecord;
}

// How a file is read, the one place for every rule:
//   - records are taken in file order. A record is two numbers, state and length; a length of
//     0..200; that many points of two numbers; and, for a custom record whose state is
//     anything but Vacant, one word: its code;
//   - a number is an optional sign and decimal digits within 32 bits, nothing else attached;
//   - a record is sound when its state is one the page can hold (Locked, Open or Solved on the
//     built-in page, Vacant, Open or Solved on the custom page) and its code word, where it
//     has one, is exactly 30 digits; a sound record is kept as read;
//   - a record that is whole in shape but not sound (a state the page cannot hold, a code word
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
//   - a file with any damage is copied as it was to "velmora.cfg.damaged" beside it (the
//     progress path with ".damaged" added) before a save can overwrite it, so what the reader
//     could not take is never lost. Only the first damaged file is kept: a name already taken
//     is left alone. An empty file holds nothing to keep; a copy that fails is removed;
//     neither is reported;
//   - after reading, the first built-in row and every row after a wholly solved one are
//     opened, as solving would have left them, so a damaged file never locks the player out.
// Every record the game writes passes these rules, so its own files read back exactly.
static bool readRecords(std::FILE* file) {
    bool sound = true;
    for (int page = 0; page < PageCount; page++) {
        for (int index = 0; index < LevelsPerPage; index++) {
            LevelRecord record{};
            RecordReading reading = readRecord(file, page, &record);
            if (reading == LostAlignment) {
                return false;
            }
            if (reading == SoundRecord) {
                game.levels[page][index] = record;
            } else {
                sound = false;
            }
        }
    }
    Word rest;
    return sound && !readWord(file, &rest);
}

static void openDueRows() {
    for (int i = 0; i < RowLength; i++) {
        if (game.levels[0][i].state == Locked) {
            game.levels[0][i].state = Open;
        }
    }
    for (int first = 0; first < LevelsPerPage; first += RowLength) {
        unlockNextRow(first);
    }
}

bool loadProgressFrom(std::FILE* file) {
    loadBuiltInCodes();
    setDefaultProgress();
    bool sound = true;
    if (file) {
        sound = readRecords(file);
        openDueRows();
    }
    for (int i = 0; i < LevelsPerPage; i++) {
        std::memcpy(game.levels[0][i].code, game.builtInCodes[i], sizeof game.builtInCodes[i]);
    }
    return sound;
}

static void keepDamagedCopy(std::FILE* file) {
    char path[sizeof game.progressPath + 8];
    std::snprintf(path, sizeof path, "%s.damaged", game.progressPath);
    std::rewind(file);
    char buffer[4096];
    size_t count = std::fread(buffer, 1, sizeof buffer, file);
    if (count == 0) {
        return;
    }
    int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0) {
        return;
    }
    bool copied = true;
    while (copied && count > 0) {
        copied = writeAll(descriptor, buffer, count);
        count = std::fread(buffer, 1, sizeof buffer, file);
    }
    copied = copied && !std::ferror(file) && fsync(descriptor) == 0;
    copied = close(descriptor) == 0 && copied;
    if (!copied) {
        unlink(path);
    }
}

void loadProgress() {
    std::FILE* file = std::fopen(game.progressPath, "r");
    if (!loadProgressFrom(file)) {
        keepDamagedCopy(file);
    }
    if (file) {
        std::fclose(file);
    }
}
