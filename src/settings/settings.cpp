// The settings file's text: a first line naming it, then one "name value" line a setting.
//
//   velmora settings 1
//   mute 0
#include "settings/settings.h"

#include "app/game_state.h"

#include <cstdio>
#include <cstring>

static const char SettingsHeader[] = "velmora settings 1\n";
static const char SettingsFileName[] = "velmora-settings.cfg";

void settingsPathBeside(const char* progressPath, char* out, size_t capacity) {
    const char* slash = std::strrchr(progressPath, '/');
    int directoryLength = slash ? (int)(slash - progressPath) + 1 : 0;
    std::snprintf(out, capacity, "%.*s%s", directoryLength, progressPath, SettingsFileName);
}

int formatSettings(char* out, size_t capacity) {
    int length = std::snprintf(out, capacity, "%smute %d\n", SettingsHeader, game.muted ? 1 : 0);
    return length < 0 ? 0 : length;
}

void setDefaultSettings() {
    game.muted = false;
}

bool parseSettings(const char* text, size_t length) {
    setDefaultSettings();
    const size_t headerLength = sizeof SettingsHeader - 1;
    // The whole text is one of the two a save writes, byte for byte: anything else is damage.
    if (length != headerLength + 7 || std::memcmp(text, SettingsHeader, headerLength) != 0) {
        return false;
    }
    const char* body = text + headerLength;
    if (std::memcmp(body, "mute ", 5) != 0 || (body[5] != '0' && body[5] != '1') ||
        body[6] != '\n') {
        return false;
    }
    game.muted = body[5] == '1';
    return true;
}

void toggleMute() {
    game.muted = !game.muted;
    game.settingsChanged = true;
}
