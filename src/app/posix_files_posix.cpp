// Small pieces of file work that the POSIX edges share.
#include "app/posix_files.h"

#include <cerrno>
#include <unistd.h>

bool writeAll(int descriptor, const char* text, size_t size) {
    while (size > 0) {
        ssize_t written = write(descriptor, text, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes fails too, since retrying it could loop forever.
        if (written <= 0) {
            return false;
        }
        text += written;
        size -= (size_t)written;
    }
    return true;
}
