// The progress file on a POSIX file system: reading it so that no file can block or flood the
// start, and saving it so that no failure, crash or kill ever leaves less than the old file.
#include "app/game_state.h"
#include "platform/posix/posix_files.h"
#include "progress/progress_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

// A save's new file is "<target>.save-<process id>-XXXXXX" until it is renamed over the target.
static const char* const TemporaryMark = ".save-";
const int TemporaryRandomLength = 6; // the XXXXXX mkstemp fills
// A leftover is cleared only when it is older than this: no save takes anywhere near as long.
const time_t LeftoverAgeSeconds = 60;
const int MaxLinkHops = 40; // as the kernel follows them

// A line on standard error about the progress file; error 0 when the system gave none.
static void report(const char* what, const char* path, int error) {
    std::fprintf(stderr, "velmora: %s: %s%s%s\n", path, what, error ? ": " : "",
                 error ? std::strerror(error) : "");
}

// ---- names -----------------------------------------------------------------------------------

// The directory part of path ("." for a bare name) into directory, and where the name starts.
static const char* splitPath(const char* path, char directory[PATH_MAX]) {
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        std::strcpy(directory, ".");
        return path;
    }
    int length = slash == path ? 1 : (int)(slash - path);
    std::snprintf(directory, PATH_MAX, "%.*s", length, path);
    return slash + 1;
}

// The file a path names: every link followed, as far as a name that is no link, whether or
// not that exists yet. False when the chain is too long or a link cannot be read.
static bool resolveTarget(const char* path, char target[PATH_MAX]) {
    std::snprintf(target, PATH_MAX, "%s", path);
    for (int hop = 0; hop < MaxLinkHops; hop++) {
        struct stat status;
        if (lstat(target, &status) != 0) {
            return errno == ENOENT;
        }
        if (!S_ISLNK(status.st_mode)) {
            return true;
        }
        char link[PATH_MAX];
        ssize_t length = readlink(target, link, sizeof link - 1);
        if (length < 0) {
            return false;
        }
        link[length] = '\0';
        char directory[PATH_MAX];
        splitPath(target, directory);
        int needed = link[0] == '/' ? std::snprintf(target, PATH_MAX, "%s", link)
                                    : std::snprintf(target, PATH_MAX, "%s/%s", directory, link);
        if (needed >= PATH_MAX) {
            errno = ENAMETOOLONG;
            return false;
        }
    }
    errno = ELOOP;
    return false;
}

// ---- leftovers of a crash --------------------------------------------------------------------

static bool isAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether name is one of our new files for the target named base; its process id into *pid.
static bool isTemporaryName(const char* name, const char* base, long* pid) {
    size_t baseLength = std::strlen(base);
    size_t markLength = std::strlen(TemporaryMark);
    if (std::strncmp(name, base, baseLength) != 0 ||
        std::strncmp(name + baseLength, TemporaryMark, markLength) != 0) {
        return false;
    }
    const char* digits = name + baseLength + markLength;
    *pid = 0;
    const char* c = digits;
    for (; *c >= '0' && *c <= '9' && c - digits < 10; c++) {
        *pid = *pid * 10 + (*c - '0');
    }
    if (c == digits || *c != '-' || *pid <= 0) {
        return false;
    }
    int random = 0;
    for (c++; *c != '\0'; c++, random++) {
        if (!isAlphanumeric(*c)) {
            return false;
        }
    }
    return random == TemporaryRandomLength;
}

// Whether name is what saves of earlier versions named their new file: "<base>.XXXXXX",
// without a process id.
static bool isEarlierTemporaryName(const char* name, const char* base) {
    size_t baseLength = std::strlen(base);
    if (std::strncmp(name, base, baseLength) != 0 || name[baseLength] != '.' ||
        std::strlen(name + baseLength + 1) != (size_t)TemporaryRandomLength) {
        return false;
    }
    for (const char* c = name + baseLength + 1; *c != '\0'; c++) {
        if (!isAlphanumeric(*c)) {
            return false;
        }
    }
    return true;
}

// Whether the file holds nothing but what progress text is made of: digits, signs, spaces and
// line breaks, no more of them than a progress file holds.
static bool holdsOnlyProgressText(int directory, const char* name) {
    int file = openat(directory, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    struct stat status;
    bool only = fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
                (size_t)status.st_size <= ProgressFileLimit;
    static char buffer[1 << 16];
    for (ssize_t count = 1; only && count > 0;) {
        count = read(file, buffer, sizeof buffer);
        only = count >= 0;
        for (ssize_t i = 0; only && i < count; i++) {
            char c = buffer[i];
            only = (c >= '0' && c <= '9') || c == '-' || c == ' ' || c == '\n';
        }
    }
    close(file);
    return only;
}

// Removes the new files that saves of an earlier run left beside the target when they were cut
// short. Only files that are ours for certain go: named as a save names them for this very
// target, regular files owned by us, untouched for a minute (so no copy of the game, not even
// one in another process namespace, is mid-save), and made by a process that no longer runs.
// The names of earlier versions carry no process id: such a file must hold nothing but
// progress text besides.
static void clearLeftovers(const char* target) {
    char directory[PATH_MAX];
    const char* base = splitPath(target, directory);
    DIR* dir = opendir(directory);
    if (!dir) {
        return;
    }
    const time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        long pid = 0;
        bool named = isTemporaryName(entry->d_name, base, &pid);
        bool earlier = !named && isEarlierTemporaryName(entry->d_name, base);
        struct stat status;
        if ((!named && !earlier) ||
            fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        bool ours = S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
                    now - status.st_mtime > LeftoverAgeSeconds;
        bool ended = named ? pid != (long)getpid() && kill((pid_t)pid, 0) != 0 && errno == ESRCH
                           : holdsOnlyProgressText(dirfd(dir), entry->d_name);
        if (ours && ended) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

// ---- saving ----------------------------------------------------------------------------------

// A damaged file that could not be copied aside must not be replaced: it holds what the reader
// could not take.
static bool damagedFileUnkept = false;

static void syncDirectory(const char* directory) {
    int descriptor = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

// Why the table could not be saved, reported once a run: after that the player knows.
static bool refuse(const char* why, const char* path, int error) {
    static bool reported = false;
    if (!reported) {
        reported = true;
        char what[160];
        std::snprintf(what, sizeof what,
                      "progress cannot be saved here, as %s; it is kept while the game runs", why);
        report(what, path, error);
    }
    return false;
}

// How the table is saved, the one place for every rule:
//   - the whole text is made in memory first;
//   - the file saved is the one the progress path names: links are followed to their target
//     (made if it does not exist yet), so a link stays a link;
//   - only a regular file is ever replaced: a link to a device, a FIFO or a directory is
//     refused, as is a file we may not write;
//   - the text goes to a new file beside the target, which takes the old file's owner and
//     group where we may give them (only root may give a file away) and its permission bits
//     (without an old file, those of a plainly created one); it is written, put on the disk,
//     and only then renamed over the target, and the rename is made durable. A crash, a kill,
//     a full disk or any other failure before the rename leaves the previous file whole; the
//     new one is removed, or after a crash cleared by the next start;
//   - where no new file can be made beside the target (a directory we may not write in) the
//     save is refused: the only copy is never truncated and rewritten in place;
//   - a refused or failed save leaves the table in memory as it is, says so on standard error
//     the first time, and the next save tries again.
bool saveProgress() {
    static char text[ProgressTextCapacity];
    size_t size = formProgressText(text, sizeof text);
    char target[PATH_MAX];
    if (size == 0) {
        return refuse("the table does not fit its text", game.progressPath, 0);
    }
    if (!resolveTarget(game.progressPath, target)) {
        return refuse("its links do not lead to a file", game.progressPath, errno);
    }
    if (damagedFileUnkept) {
        return refuse("the damaged file could not be copied aside", target, 0);
    }
    struct stat old;
    bool hadFile = lstat(target, &old) == 0;
    if (!hadFile && errno != ENOENT) {
        return refuse("it cannot be looked at", target, errno);
    }
    if (hadFile && !S_ISREG(old.st_mode)) {
        return refuse("it is not a regular file", target, 0);
    }
    if (hadFile && faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0) {
        return refuse("we may not write it", target, errno);
    }
    char temporary[PATH_MAX + 32];
    std::snprintf(temporary, sizeof temporary, "%s%s%ld-XXXXXX", target, TemporaryMark,
                  (long)getpid());
    int descriptor = mkstemp(temporary);
    if (descriptor < 0) {
        return refuse("no new file can be made beside it", target, errno);
    }
    mode_t mask = umask(0);
    umask(mask);
    mode_t mode = hadFile ? old.st_mode & 0777 : 0666 & ~mask;
    bool written = !hadFile || fchown(descriptor, old.st_uid, old.st_gid) == 0 || errno == EPERM;
    written = written && fchmod(descriptor, mode) == 0 && writeAll(descriptor, text, size) &&
              fsync(descriptor) == 0;
    int error = errno;
    written = close(descriptor) == 0 && written;
    if (!written || std::rename(temporary, target) != 0) {
        error = written ? errno : error;
        unlink(temporary);
        return refuse("writing it failed", target, error);
    }
    char directory[PATH_MAX];
    splitPath(target, directory);
    syncDirectory(directory);
    return true;
}

// ---- reading ---------------------------------------------------------------------------------

// Copies the damaged file, as far as its size when it was opened, to "<progress path>.damaged"
// beside it. Only the first damaged file is kept: a copy already there is left alone. A copy
// that fails is removed; false then.
static bool keepDamagedCopy(int file, off_t size) {
    char path[sizeof game.progressPath + 8];
    std::snprintf(path, sizeof path, "%s.damaged", game.progressPath);
    int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return errno == EEXIST;
    }
    static char buffer[1 << 16];
    bool copied = true;
    for (off_t at = 0; copied && at < size;) {
        size_t wanted = size - at < (off_t)sizeof buffer ? (size_t)(size - at) : sizeof buffer;
        ssize_t count = pread(file, buffer, wanted, at);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        copied = count > 0 && writeAll(descriptor, buffer, (size_t)count);
        at += count > 0 ? count : 0;
    }
    copied = copied && fsync(descriptor) == 0;
    copied = close(descriptor) == 0 && copied;
    if (!copied) {
        unlink(path);
    }
    return copied;
}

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
//     refuse to replace it. A file that turns into something else between the look and the
//     open is caught by a second look at what was opened, which cannot block;
//   - at most ProgressFileLimit bytes are read; a longer file is damaged;
//   - a damaged file (the reader's rules in progress_file.cpp) is copied as it was to
//     "velmora.cfg.damaged" beside it before a save can replace it. An empty file holds
//     nothing to keep. Where the copy cannot be made, saves leave the file alone.
void loadProgress() {
    damagedFileUnkept = false;
    char target[PATH_MAX];
    if (resolveTarget(game.progressPath, target)) {
        clearLeftovers(target);
    }
    struct stat status;
    if (stat(game.progressPath, &status) != 0) {
        if (errno != ENOENT) {
            report("cannot look at the progress file, so starting without it", game.progressPath,
                   errno);
        }
        readProgressText(nullptr, 0);
        return;
    }
    int file = -1;
    if (S_ISREG(status.st_mode)) {
        file = open(game.progressPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (file < 0) {
            report("cannot open the progress file, so starting without it", game.progressPath,
                   errno);
        } else if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
            close(file);
            file = -1;
        }
    }
    if (file < 0) {
        if (!S_ISREG(status.st_mode)) {
            report("not a regular file, so starting without it; it will not be replaced",
                   game.progressPath, 0);
        }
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
    if (!valid && status.st_size > 0) {
        damagedFileUnkept = !keepDamagedCopy(file, status.st_size);
    }
    close(file);
}
