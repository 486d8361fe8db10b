// The settings file on disk. Reading takes only a small regular file (a FIFO, a device or a
// directory in its place is not waited on); writing makes a new file beside it and renames
// it over the old one, so a crash or a full disk leaves the previous file whole.
#include "settings/settings.h"

#include "app/game_state.h"
#include "platform/posix/posix_files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Far more than a settings text; a larger file is damage and is not read to its end.
const int SettingsReadCapacity = 256;

void loadSettings() {
    settingsPathBeside(game.progressPath, game.settingsPath, sizeof game.settingsPath);
    setDefaultSettings();
    int descriptor = open(game.settingsPath, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        return;
    }
    struct stat status;
    char text[SettingsReadCapacity];
    size_t length = 0;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        while (length < sizeof text) {
            ssize_t count = read(descriptor, text + length, sizeof text - length);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                break;
            }
            length += (size_t)count;
        }
        parseSettings(text, length);
    }
    close(descriptor);
}

void saveSettingsWhenChanged() {
    if (game.settingsChanged) {
        game.settingsChanged = 0;
        saveSettings();
    }
}

void saveSettings() {
    if (game.settingsPath[0] == '\0') {
        return;
    }
    char text[SettingsReadCapacity];
    int length = formatSettings(text, sizeof text);
    char temporary[sizeof game.settingsPath + 8];
    std::snprintf(temporary, sizeof temporary, "%s.XXXXXX", game.settingsPath);
    int descriptor = mkstemp(temporary);
    if (descriptor < 0) {
        return;
    }
    mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(descriptor, 0666 & ~mask) == 0 &&
                   writeAll(descriptor, text, (size_t)length) && fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (!written || std::rename(temporary, game.settingsPath) != 0) {
        unlink(temporary);
    }
}
