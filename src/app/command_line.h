// The game's command line: what it is asked to do before its window opens, or instead.
//
//   velmora                         the title screen, progress in the working directory
//   velmora CODE                    the editor, with that 30-digit code made into the board
//   velmora --data-folder [CODE]    the same, with progress in $XDG_DATA_HOME/velmora
//   velmora --help | --version      a text on standard output, exit status 0, no window
//
// Any other argument, an option given twice, or --help or --version beside anything else gets
// one line on standard error and exit status 2.
#pragma once

#include "app/game_state.h"

enum class StartRequest { StartGame, ShowHelp, ShowVersion, RefuseArguments };

struct CommandLine {
    StartRequest request;
    bool inDataFolder;         // --data-folder: progress in the player's data folder
    char code[CodeDigits + 1]; // the code to open in the editor, or empty
    char message[128];         // for RefuseArguments: the line for standard error
};

// Reads the arguments after the program's name; never prints.
void readCommandLine(int argc, const char* const* argv, CommandLine* line);
// The version of the game and its level tool.
const char* velmoraVersion();
// What the search for the data folder found: the folder, or what keeps it from being made out.
enum class DataFolderLookup {
    DataFolderFound,
    HomeUnset,
    HomeNotAbsolute,
    XdgDataHomeTooLong,
    HomeTooLong
};
// The folder the installed game keeps its progress in: $XDG_DATA_HOME/velmora when that is an
// absolute path, else $HOME/.local/share/velmora (an empty variable counts as unset); path holds
// it when it is found and fits capacity.
DataFolderLookup dataFolderPath(char* path, int capacity);
// The data folder's path into path, or false with the one-line message for standard error of
// why it cannot be made out. The folder itself is made and entered at the edge
// (enterDataFolder, platform/posix/posix_files.h).
bool findDataFolder(char* path, int capacity, char* message, int messageCapacity);
// The one-line message for a data folder at path that cannot be made or entered (an errno).
void sayDataFolderUnusable(const char* path, int error, char* message, int capacity);
// The whole command line before start-up: prints help, the version or a refusal and answers
// the exit status, or answers -1 for a start, with what it asked for in line (the data folder,
// the code to open in the editor or an empty one).
int handleCommandLine(int argc, const char* const* argv, CommandLine* line);
