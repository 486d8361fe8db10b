// Small pieces of file work that the POSIX edges share, and the one way every file the game
// saves (the progress file, the settings file) is read and replaced.
#pragma once

#include <cstddef>
#include <sys/stat.h>

// All of text, however many writes the system takes for it; false at the first that fails.
bool writeAll(int descriptor, const char* text, size_t size);
// Makes the folder at path and those above it when missing (mode 0700), as mkdir -p does, and
// makes it the working directory: 0, or the error number of the step that failed.
int enterFolder(char* path);
// Makes the player's data folder (app/command_line.h) and the folders above it when missing,
// and makes it the working directory. False with a one-line message for standard error when
// that fails.
bool enterDataFolder(char* message, int capacity);

// A file the game replaces whole at each save. What its last read found there decides what a
// save may replace; one of these for each such file, kept for the run.
struct SavedFile {
    const char* text;                     // what it holds, for standard error: "progress text"
    const char* kept;                     // "progress is", "the settings are"
    bool (*holdsItsText)(int descriptor); // whether an open regular file holds that text (or
                                          // nothing), without changing the game
    bool throughLink;                     // the path was a link when it was read
    bool leftAlone;                       // saves leave it alone for the rest of the run
    bool reported;                        // standard error has said why it is not saved
};

// Opens the file path names for reading, first clearing what saves of ours that were cut short
// left beside it. Only a regular file is opened (O_NONBLOCK: nothing in its place can block),
// its descriptor returned with its status in *status; otherwise -1, and *status has type 0
// when nothing is there. What cannot be ours to replace (anything but a regular file, a path
// that cannot be looked at, a link to a missing file in a directory not ours) is left alone
// for the run, with a line on standard error.
int openSavedFile(SavedFile* file, const char* path, struct stat* status);
// Saves leave the file alone for the rest of the run; why goes to standard error now (error 0
// when the system gave none), unless a line about this file has already gone.
void leaveSavedFileAlone(SavedFile* file, const char* path, const char* why, int error);
// Replaces the file path names with text, whole or not at all (the rules are at the routine).
// False when nothing was replaced; the first refusal or failure of a run goes to standard error.
bool replaceSavedFile(SavedFile* file, const char* path, const char* text, size_t size);
// Keeps a copy of the damaged file open as descriptor (of the given status) beside path, under
// the first free name of "<path>.damaged", "<path>.damaged-2", ... "<path>.damaged-100", unless
// one of them already holds the same bytes. The copy has the original's permission bits from
// its making and appears under its name only once it is whole on the disk. The name it is kept
// under into kept; false when no copy could be kept.
bool keepDamagedCopy(const char* path, int descriptor, const struct stat* status, char* kept,
                     size_t capacity);
