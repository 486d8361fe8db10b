// Small pieces of file work that the POSIX edges share, the data folder made and entered, and
// the reading and replacing of every file the game saves.
#include "platform/posix/posix_files.h"

#include "app/command_line.h"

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

bool writeAll(int descriptor, const char* text, size_t size) {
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

int enterFolder(char* path) {
    for (char* p = path + 1;; p++) {
        if (*p != '/' && *p != '\0') {
            continue;
        }
        char kept = *p;
        *p = '\0';
        bool made = mkdir(path, 0700) == 0 || errno == EEXIST;
        *p = kept;
        if (!made) {
            return errno;
        }
        if (kept == '\0') {
            break;
        }
    }
    return chdir(path) == 0 ? 0 : errno;
}

bool enterDataFolder(char* message, int capacity) {
    char path[4096];
    if (!findDataFolder(path, sizeof path, message, capacity)) {
        return false;
    }
    int error = enterFolder(path);
    if (error != 0) {
        sayDataFolderUnusable(path, error, message, capacity);
        return false;
    }
    return true;
}

// A save's new file is "<target>.save-<process id>-XXXXXX" until it is renamed over the target;
// a damaged file's copy has the same kind of name until it is linked under its own.
static const char* const TemporaryMark = ".save-";
const int TemporaryRandomLength = 6; // the XXXXXX mkstemp fills
// A leftover is cleared only when it is older than this: no save takes anywhere near as long.
const time_t LeftoverAgeSeconds = 60;
const int MaxLinkHops = 40; // as the kernel follows them
const int DamagedCopyNames = 100;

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

// Whether the directory that holds path is the player's own.
static bool inOwnDirectory(const char* path) {
    char directory[PATH_MAX];
    splitPath(path, directory);
    struct stat status;
    return stat(directory, &status) == 0 && status.st_uid == geteuid();
}

static void syncDirectory(const char* directory) {
    int descriptor = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

// A new, empty file beside target, named as a save of this process names it; its descriptor
// (name into temporary), or -1.
static int makeTemporary(const char* target, char* temporary, size_t capacity) {
    int needed =
        std::snprintf(temporary, capacity, "%s%s%ld-XXXXXX", target, TemporaryMark, (long)getpid());
    if (needed < 0 || (size_t)needed >= capacity) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return mkstemp(temporary);
}

// Gives the new file the old one's owner and group where we may (only root gives a file
// away), and its permission bits; the group's bits only where the group is the old one's, so
// a copy never opens to more people than the original.
static bool takeOwnerAndMode(int descriptor, const struct stat* old) {
    if (fchown(descriptor, old->st_uid, old->st_gid) != 0 && errno != EPERM) {
        return false;
    }
    struct stat made;
    if (fstat(descriptor, &made) != 0) {
        return false;
    }
    mode_t mode = old->st_mode & 0777;
    return fchmod(descriptor, made.st_gid == old->st_gid ? mode : mode & ~(mode_t)0070) == 0;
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

// Removes the new files that saves of an earlier run left beside the target when they were cut
// short. Only files that are ours for certain go: named as a save names them for this very
// target, with the id of the process that made them (no name a player would choose), regular
// files owned by us, untouched for a minute (so no copy of the game, not even one in another
// process namespace, is mid-save), and made by a process that no longer runs.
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
        struct stat status;
        if (!isTemporaryName(entry->d_name, base, &pid) ||
            fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        bool ours = S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
                    now - status.st_mtime > LeftoverAgeSeconds;
        if (ours && pid != (long)getpid() && kill((pid_t)pid, 0) != 0 && errno == ESRCH) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

// ---- reading ---------------------------------------------------------------------------------

void leaveSavedFileAlone(SavedFile* file, const char* path, const char* why, int error) {
    file->leftAlone = true;
    if (!file->reported) {
        file->reported = true;
        std::fprintf(stderr, "velmora: %s: left alone, as %s%s%s; %s kept while the game runs\n",
                     path, why, error ? ": " : "", error ? std::strerror(error) : "", file->kept);
    }
}

int openSavedFile(SavedFile* file, const char* path, struct stat* status) {
    file->leftAlone = false;
    file->reported = false;
    char target[PATH_MAX];
    if (resolveTarget(path, target)) {
        clearLeftovers(target);
    }
    struct stat link;
    file->throughLink = lstat(path, &link) == 0 && S_ISLNK(link.st_mode);
    if (stat(path, status) != 0) {
        int error = errno;
        std::memset(status, 0, sizeof *status);
        if (error != ENOENT) {
            leaveSavedFileAlone(file, path, "it cannot be looked at", error);
        } else if (file->throughLink && !inOwnDirectory(target)) {
            leaveSavedFileAlone(file, path, "it links to a missing file in a directory not ours",
                                0);
        }
        return -1;
    }
    int descriptor = -1;
    if (S_ISREG(status->st_mode)) {
        descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) {
            leaveSavedFileAlone(file, path, "it cannot be opened", errno);
            return -1;
        }
        if (fstat(descriptor, status) != 0 || !S_ISREG(status->st_mode)) {
            close(descriptor);
            descriptor = -1;
        }
    }
    if (descriptor < 0) {
        leaveSavedFileAlone(file, path, "it is not a regular file", 0);
    }
    return descriptor;
}

// ---- saving ----------------------------------------------------------------------------------

// Why the file could not be saved, reported once a run: after that the player knows.
static bool refuse(SavedFile* file, const char* why, const char* path, int error) {
    if (!file->reported) {
        file->reported = true;
        std::fprintf(stderr,
                     "velmora: %s: cannot be saved, as %s%s%s; %s kept while the game runs\n", path,
                     why, error ? ": " : "", error ? std::strerror(error) : "", file->kept);
    }
    return false;
}

// Whether the regular file at target, reached through a link, holds this file's text.
static bool targetHoldsItsText(const SavedFile* file, const char* target) {
    int descriptor = open(target, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat status;
    bool holds = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                 file->holdsItsText(descriptor);
    close(descriptor);
    return holds;
}

// How a file is replaced, the one place for every rule, for every file the game saves:
//   - the file saved is the one the path names: links are followed to their target, so a link
//     stays a link;
//   - only a regular file is ever replaced: a FIFO, a device, a directory or a link to one of
//     them is refused, as is a file we may not write;
//   - through a link, only a file that holds this file's own text (or nothing) is replaced, or
//     one not there yet in a directory of the player's own: a link to anything else (a key, a
//     document, a file in someone else's directory) leaves it untouched. What the read found
//     counts too: a file it left alone is not replaced for the rest of the run;
//   - the text goes to a new file beside the target, "<target>.save-<process id>-XXXXXX",
//     which takes the old file's owner and group where we may give them and its permission
//     bits (the group's only with its group; without an old file, those of a plainly created
//     one), all before a byte is written; it is written, put on the disk, and only then renamed
//     over the target, and the rename is made durable. A crash, a kill, a full disk or any
//     other failure before the rename leaves the previous file whole; the new one is removed,
//     or after a crash cleared by a later read (clearLeftovers);
//   - where no new file can be made beside the target (a directory we may not write in) the
//     save is refused: the only copy is never truncated and rewritten in place;
//   - a refused or failed save leaves the game's state in memory as it is, says so on standard
//     error the first time, and the next save tries again.
bool replaceSavedFile(SavedFile* file, const char* path, const char* text, size_t size) {
    if (file->leftAlone) {
        return refuse(file, "it was left alone", path, 0);
    }
    char target[PATH_MAX];
    if (!resolveTarget(path, target)) {
        return refuse(file, "its links do not lead to a file", path, errno);
    }
    bool throughLink = std::strcmp(target, path) != 0;
    struct stat old;
    bool hadFile = lstat(target, &old) == 0;
    if (!hadFile && errno != ENOENT) {
        return refuse(file, "it cannot be looked at", target, errno);
    }
    if (hadFile && !S_ISREG(old.st_mode)) {
        return refuse(file, "it is not a regular file", target, 0);
    }
    if (throughLink && !hadFile && !inOwnDirectory(target)) {
        return refuse(file, "it links to a missing file in a directory not ours", path, 0);
    }
    if (throughLink && hadFile && !targetHoldsItsText(file, target)) {
        char why[80];
        std::snprintf(why, sizeof why, "it links to a file that is not %s", file->text);
        return refuse(file, why, path, 0);
    }
    if (hadFile && faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0) {
        return refuse(file, "we may not write it", target, errno);
    }
    char temporary[PATH_MAX + 32];
    int descriptor = makeTemporary(target, temporary, sizeof temporary);
    if (descriptor < 0) {
        return refuse(file, "no new file can be made beside it", target, errno);
    }
    mode_t mask = umask(0);
    umask(mask);
    bool written =
        hadFile ? takeOwnerAndMode(descriptor, &old) : fchmod(descriptor, 0666 & ~mask) == 0;
    written = written && writeAll(descriptor, text, size) && fsync(descriptor) == 0;
    int error = errno;
    written = close(descriptor) == 0 && written;
    if (!written || std::rename(temporary, target) != 0) {
        error = written ? errno : error;
        unlink(temporary);
        return refuse(file, "writing it failed", target, error);
    }
    char directory[PATH_MAX];
    splitPath(target, directory);
    syncDirectory(directory);
    return true;
}

// ---- the damaged copy ------------------------------------------------------------------------

// Whether the file at name holds exactly the size bytes of the open file original.
static bool holdsSameBytes(const char* name, int original, off_t size) {
    int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat status;
    bool same =
        fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size == size;
    static char mine[1 << 16], theirs[1 << 16];
    for (off_t at = 0; same && at < size;) {
        size_t wanted = size - at < (off_t)sizeof mine ? (size_t)(size - at) : sizeof mine;
        ssize_t a = pread(original, mine, wanted, at);
        ssize_t b = pread(descriptor, theirs, wanted, at);
        same = a > 0 && a == b && std::memcmp(mine, theirs, (size_t)a) == 0;
        at += a > 0 ? a : 0;
    }
    close(descriptor);
    return same;
}

static void damagedName(const char* path, int number, char* name, size_t capacity) {
    if (number == 1) {
        std::snprintf(name, capacity, "%s.damaged", path);
    } else {
        std::snprintf(name, capacity, "%s.damaged-%d", path, number);
    }
}

// Puts the whole copy at temporary under name when nothing is there: true when it went, false
// with errno EEXIST when something is. Where the file system has no hard links (the browser's),
// a rename after a look does it, as no other process shares that file system.
static bool placeWithoutReplacing(const char* temporary, const char* name) {
    if (link(temporary, name) == 0) {
        unlink(temporary);
        return true;
    }
    if (errno != EMLINK && errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
        return false;
    }
    struct stat status;
    if (lstat(name, &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && std::rename(temporary, name) == 0;
}

bool keepDamagedCopy(const char* path, int descriptor, const struct stat* status, char* kept,
                     size_t capacity) {
    for (int number = 1; number <= DamagedCopyNames; number++) {
        damagedName(path, number, kept, capacity);
        if (holdsSameBytes(kept, descriptor, status->st_size)) {
            return true;
        }
    }
    char temporary[PATH_MAX + 32];
    int copy = makeTemporary(path, temporary, sizeof temporary);
    if (copy < 0) {
        return false;
    }
    bool copied = takeOwnerAndMode(copy, status);
    static char buffer[1 << 16];
    for (off_t at = 0; copied && at < status->st_size;) {
        off_t left = status->st_size - at;
        size_t wanted = left < (off_t)sizeof buffer ? (size_t)left : sizeof buffer;
        ssize_t count = pread(descriptor, buffer, wanted, at);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        copied = count > 0 && writeAll(copy, buffer, (size_t)count);
        at += count > 0 ? count : 0;
    }
    copied = copied && fsync(copy) == 0;
    copied = close(copy) == 0 && copied;
    bool placed = false;
    for (int number = 1; copied && !placed && number <= DamagedCopyNames; number++) {
        damagedName(path, number, kept, capacity);
        placed = placeWithoutReplacing(temporary, kept);
        copied = placed || errno == EEXIST;
    }
    if (!placed) {
        unlink(temporary);
        return false;
    }
    char directory[PATH_MAX];
    splitPath(path, directory);
    syncDirectory(directory);
    return true;
}
