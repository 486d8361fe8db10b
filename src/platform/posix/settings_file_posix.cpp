// The settings file on disk. Reading takes only a small regular file (a FIFO, a device or a
// directory in its place is not waited on, and saves leave it alone); saving replaces it by
// the rules every file the game saves follows (replaceSavedFile), so a crash or a full disk
// leaves the previous file whole and a link to anything but settings text is never replaced.
#include "settings/settings.h"

#include "app/game_state.h"
#include "platform/posix/posix_files.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Far more than a settings text; a larger file is damage and is not read to its end.
const int SettingsReadCapacity = 256;

// Up to SettingsReadCapacity bytes of the open file into text; the count.
static size_t readSettingsText(int descriptor, char* text) {
    size_t length = 0;
    while (length < (size_t)SettingsReadCapacity) {
        ssize_t count = read(descriptor, text + length, SettingsReadCapacity - length);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        length += (size_t)count;
    }
    return length;
}

// Whether the open file is empty or holds a settings text, the game's settings untouched.
static bool holdsSettingsText(int descriptor) {
    char text[SettingsReadCapacity];
    size_t length = readSettingsText(descriptor, text);
    bool muted = game.muted;
    bool holds = length == 0 || parseSettings(text, length);
    game.muted = muted;
    return holds;
}

static SavedFile settingsFile = {
    "settings text", "the settings are", holdsSettingsText, false, false, false};

void loadSettings() {
    settingsPathBeside(game.progressPath, game.settingsPath, sizeof game.settingsPath);
    setDefaultSettings();
    struct stat status;
    int descriptor = openSavedFile(&settingsFile, game.settingsPath, &status);
    if (descriptor < 0) {
        return;
    }
    char text[SettingsReadCapacity];
    size_t length = readSettingsText(descriptor, text);
    if (!parseSettings(text, length) && length > 0 && settingsFile.throughLink) {
        leaveSavedFileAlone(&settingsFile, game.settingsPath,
                            "it links to a file that is not settings text", 0);
    }
    close(descriptor);
}

void saveSettingsWhenChanged() {
    if (game.settingsChanged) {
        game.settingsChanged = false;
        saveSettings();
    }
}

void saveSettings() {
    if (game.settingsPath[0] == '\0') {
        return;
    }
    char text[SettingsReadCapacity];
    int length = formatSettings(text, sizeof text);
    replaceSavedFile(&settingsFile, game.settingsPath, text, (size_t)length);
}
