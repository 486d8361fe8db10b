// The progress file on a POSIX file system: reading it so that no file can block or flood the
// start, and saving it so that no failure, crash or kill ever leaves less than the old file.
#include "app/game_state.h"
#include "platform/posix/posix_files.h"
#include "progress/progress_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// A line on standard error about the progress file; error 0 when the system gave none.
static void report(const char* what, const char* path, int error) {
    std::fprintf(stderr, "velmora: %s: %s%s%s\n", path, what, error ? ": " : "",
                 error ? std::strerror(error) : "");
}

// Whether the open file holds nothing but what progress text is made of: digits, signs, white
// space, no more of them than a progress file holds. The check of a file reached through a link
// at a save: the reader's own rules took it when it was read.
static bool holdsOnlyProgressText(int file) {
    struct stat status;
    bool only = fstat(file, &status) == 0 && (size_t)status.st_size <= ProgressFileLimit;
    static char buffer[1 << 16];
    for (ssize_t count = 1; only && count > 0;) {
        count = read(file, buffer, sizeof buffer);
        only = count >= 0;
        for (ssize_t i = 0; only && i < count; i++) {
            char c = buffer[i];
            only = (c >= '0' && c <= '9') || c == '-' || c == ' ' || c == '\t' || c == '\r' ||
                   c == '\n';
        }
    }
    return only;
}

static SavedFile progressFile = {"progress text", "progress is", holdsOnlyProgressText,
                                 false,           false,         false};

// How the table is saved: the whole text is made in memory first, then replaceSavedFile's
// rules (posix_files_posix.cpp) apply, as to every file the game saves.
bool saveProgressFile() {
    static char text[ProgressTextCapacity];
    size_t size = formProgressText(text, sizeof text);
    if (size == 0) {
        if (!progressFile.reported) {
            progressFile.reported = true;
            report("cannot be saved, as the table does not fit its text", game.progressPath, 0);
        }
        return false;
    }
    return replaceSavedFile(&progressFile, game.progressPath, text, size);
}

// ---- reading ---------------------------------------------------------------------------------

// Up to size bytes of the file into text; the count read, or -1 on a read error.
static ssize_t readUpTo(int file, char* text, size_t size) {
    size_t got = 0;
    while (got < size) {
        ssize_t count = read(file, text + got, size - got);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return -1;
        }
        if (count == 0) {
            break;
        }
        got += (size_t)count;
    }
    return (ssize_t)got;
}

// How a file is read, the one place for every rule:
//   - leftovers of saves an earlier run could not finish are cleared first;
//   - no file: the defaults, silently;
//   - only a regular file is read. Anything else (a FIFO, a device, a directory, a link to one
//     of them) is never opened: the defaults apply, with a line on standard error, and saves
//     leave it alone. A file that turns into something else between the look and the open is
//     caught by a second look at what was opened, which cannot block;
//   - at most ProgressFileLimit bytes are read; a longer file is damaged;
//   - a file reached through a link that the reader does not take whole (and that is not
//     empty) may be anything, a key or a document: whatever records line up are played with,
//     but it is neither copied nor replaced, with a line on standard error;
//   - any other damaged file (the reader's rules in progress_file.cpp) is copied as it was to
//     "velmora.cfg.damaged" beside it, or the next free "velmora.cfg.damaged-N", before a save
//     can replace it, and standard error says where. An empty file holds nothing to keep.
//     Where the copy cannot be made, saves leave the file alone.
void loadProgress() {
    struct stat status;
    int file = openSavedFile(&progressFile, game.progressPath, &status);
    if (file < 0) {
        readProgressText(nullptr, 0);
        return;
    }
    static char text[ProgressFileLimit + 1];
    ssize_t size = readUpTo(file, text, sizeof text);
    bool whole = size >= 0 && (size_t)size <= ProgressFileLimit;
    if (!whole) {
        report(size < 0 ? "cannot be read whole, so it is treated as damaged"
                        : "larger than any progress file, so it is treated as damaged",
               game.progressPath, size < 0 ? errno : 0);
    }
    size = size < 0 ? 0 : size > (ssize_t)ProgressFileLimit ? (ssize_t)ProgressFileLimit : size;
    bool valid = readProgressText(text, (size_t)size) && whole;
    if (!valid && status.st_size > 0 && progressFile.throughLink) {
        leaveSavedFileAlone(&progressFile, game.progressPath,
                            "it links to a file that is not progress text", 0);
    } else if (!valid && status.st_size > 0) {
        char kept[sizeof game.progressPath + 16];
        if (keepDamagedCopy(game.progressPath, file, &status, kept, sizeof kept)) {
            char what[sizeof kept + 32];
            std::snprintf(what, sizeof what, "damaged, so a copy is kept as %s", kept);
            report(what, game.progressPath, 0);
        } else {
            leaveSavedFileAlone(&progressFile, game.progressPath,
                                "it is damaged and no copy of it could be kept", errno);
        }
    }
    close(file);
}
