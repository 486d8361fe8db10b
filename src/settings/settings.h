// Settings of our own (the sound on or off), kept in a small file beside the progress file.
// The progress file's format is not touched; a missing or damaged settings file means the
// defaults. settings.cpp holds the text, settings_file_posix.cpp the file itself.
#pragma once

#include <cstddef>

// The settings file's path: "velmora-settings.cfg" in the progress file's directory.
void settingsPathBeside(const char* progressPath, char* out, size_t capacity);
// The settings as the file's text, into out; the length written (without the NUL).
int formatSettings(char* out, size_t capacity);
// Sets the settings from the file's text, or the defaults when the text is not exactly a
// settings text; whether it was one.
bool parseSettings(const char* text, size_t length);
// The defaults: sound on.
void setDefaultSettings();

// M: sound off or on again; the settings file is to be written.
void toggleMute();

// ---- the file, at the platform edge (settings_file_posix.cpp) ------------------------------

// Reads the settings file (sets settingsPath from progressPath first); defaults without one.
void loadSettings();
// Writes the settings file whole or not at all: a new file beside it, renamed over it.
// Play goes on whatever fails.
void saveSettings();
// After a frame in which a setting changed, saveSettings; the program's frame loop calls it,
// so the file is written when a setting changes and never at exit.
void saveSettingsWhenChanged();
