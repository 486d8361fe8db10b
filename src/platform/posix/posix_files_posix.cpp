// Small pieces of file work that the POSIX edges share, and the data folder made and entered.
#include "platform/posix/posix_files.h"

#include <cerrno>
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
