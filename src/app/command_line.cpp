// The game's command line and where the player's data folder is.
#include "app/command_line.h"

#include "codes/level_code.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef VELMORA_VERSION
// Stands in when the build defines no version. Any definition must be a string literal, since
// velmoraVersion returns it as a pointer.
#define VELMORA_VERSION "unknown"
#endif

static const char* const helpText =
    "usage: velmora [--data-folder] [CODE]\n"
    "       velmora --help | --version\n"
    "\n"
    "  CODE           start in the editor with this 30-digit level code made into the board\n"
    "  --data-folder  keep progress (velmora.cfg) in $XDG_DATA_HOME/velmora, by default\n"
    "                 ~/.local/share/velmora, made when missing; without it progress is kept\n"
    "                 in the directory the game is started from\n"
    "  --help         this text\n"
    "  --version      the version\n"
    "\n"
    "Without arguments the game starts on its title screen.\n";

const char* velmoraVersion() {
    return VELMORA_VERSION;
}

// An argument as it may stand inside a one-line message: printable characters only, cut short.
static void quoted(const char* argument, char* out, int capacity) {
    const int longest = 40;
    int length = 0;
    // Stopping at capacity - 4 keeps room for the three dots and the terminator, so capacity must
    // be above 4. An argument of exactly 40 characters is shown whole; one of 41 shows 40 and the
    // dots.
    for (const char* p = argument; *p && length < capacity - 4; p++) {
        if (length == longest) {
            std::memcpy(out + length, "...", 3);
            length += 3;
            break;
        }
        unsigned char ch = (unsigned char)*p;
        // Works byte by byte, so a line break cannot split the message, and a two-byte UTF-8
        // character shows as two question marks.
        out[length++] = ch >= 0x20 && ch < 0x7F ? (char)ch : '?';
    }
    out[length] = '\0';
}

// The refusal of one argument; format holds one %s for it.
static void refuse(CommandLine* line, const char* format, const char* argument) {
    // Room for the longest result of quoted: 40 characters, three dots and the terminator make 44.
    char shown[48];
    quoted(argument, shown, sizeof shown);
    line->request = StartRequest::RefuseArguments;
    std::snprintf(line->message, sizeof line->message, format, shown);
}

static bool allDigits(const char* text) {
    // Empty text counts as no digits, so an empty argument is refused as unknown rather than as a
    // wrong code.
    if (*text == '\0') {
        return false;
    }
    for (const char* p = text; *p; p++) {
        if (*p < '0' || *p > '9') {
            return false;
        }
    }
    return true;
}

// Goes left to right and stops at the first refusal, so fields set by earlier arguments may remain
// in line; only request and message count then.
void readCommandLine(int argc, const char* const* argv, CommandLine* line) {
    *line = CommandLine{};
    const char* alone = nullptr; // the first --help or --version, which take nothing beside them
    for (int i = 0; i < argc; i++) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "--version") == 0) {
            // Only noted here and judged after the loop, so a bad argument anywhere is reported
            // first: "--help --bogus" complains of --bogus, "--help --version" of --help.
            alone = alone ? alone : argument;
        } else if (std::strcmp(argument, "--data-folder") == 0) {
            if (line->inDataFolder) {
                refuse(line, "velmora: '%s' twice: give it once", argument);
                return;
            }
            line->inDataFolder = true;
        } else if (levelCodeTextIsValid(argument)) {
            // The cleared code field doubles as the mark that no code has been given yet.
            if (line->code[0] != '\0') {
                refuse(line, "velmora: one level code at a time: '%s' is a second one", argument);
                return;
            }
            std::memcpy(line->code, argument, CodeDigits + 1);
        } else if (allDigits(argument)) {
            // Must follow the validity test above, so that only digits which are not a code get
            // this more helpful message.
            refuse(line, "velmora: '%s' is no level code: a code is exactly 30 digits", argument);
            return;
        } else {
            refuse(line, "velmora: unknown argument '%s' (try --help)", argument);
            return;
        }
    }
    // Counts every argument, so "--help --help" is refused too.
    if (alone && argc > 1) {
        refuse(line, "velmora: '%s' stands alone: give no other argument with it", alone);
        return;
    }
    // The character after the two dashes tells the two options apart: 'h' for --help, 'v' for
    // --version.
    line->request = !alone            ? StartRequest::StartGame
                    : alone[2] == 'h' ? StartRequest::ShowHelp
                                      : StartRequest::ShowVersion;
}

DataFolderLookup dataFolderPath(char* path, int capacity) {
    const char* base = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is to be ignored, as if it were not set.
    if (base && base[0] == '/') {
        // An absolute but overlong XDG_DATA_HOME is an error, not a reason to try HOME.
        int length = std::snprintf(path, capacity, "%s/velmora", base);
        // snprintf answers the length the whole text needs without its terminator, so a length
        // equal to capacity is already cut. "/data" gives 13 characters and needs a capacity of
        // 14. After a failure path may hold the cut text and must not be used.
        return length > 0 && length < capacity ? DataFolderLookup::DataFolderFound
                                               : DataFolderLookup::XdgDataHomeTooLong;
    }
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
        return DataFolderLookup::HomeUnset;
    }
    if (home[0] != '/') {
        return DataFolderLookup::HomeNotAbsolute;
    }
    int length = std::snprintf(path, capacity, "%s/.local/share/velmora", home);
    return length > 0 && length < capacity ? DataFolderLookup::DataFolderFound
                                           : DataFolderLookup::HomeTooLong;
}

// The line for a data folder that cannot be made out; longest is the most a path may hold.
static void sayWhyNoDataFolder(DataFolderLookup lookup, int longest, char* message, int capacity) {
    // Reads the environment again, so it must be unchanged since dataFolderPath ran. The strlen
    // below relies on this: a too-long result means that the variable it names was set.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    char shownHome[48] = "", shownXdg[48] = "", ignored[96] = "";
    quoted(home ? home : "", shownHome, sizeof shownHome);
    quoted(xdg ? xdg : "", shownXdg, sizeof shownXdg);
    // Only a relative XDG_DATA_HOME sends the search on to HOME.
    if (xdg && xdg[0] != '\0') {
        // Also filled when an absolute XDG_DATA_HOME was too long, where it would be untrue; that
        // case leaves it out of its message.
        std::snprintf(ignored, sizeof ignored, " (XDG_DATA_HOME '%s' is ignored: not absolute)",
                      shownXdg);
    }
    const char* start = "velmora: no data folder:";
    switch (lookup) {
    case DataFolderLookup::HomeUnset:
        // An empty note means XDG_DATA_HOME is unset or empty, so both variables can be named as
        // missing.
        if (ignored[0] == '\0') {
            std::snprintf(message, capacity, "%s neither XDG_DATA_HOME nor HOME is set", start);
        } else {
            std::snprintf(message, capacity, "%s HOME is not set%s", start, ignored);
        }
        break;
    case DataFolderLookup::HomeNotAbsolute:
        std::snprintf(message, capacity, "%s HOME '%s' is not an absolute path%s", start, shownHome,
                      ignored);
        break;
    case DataFolderLookup::XdgDataHomeTooLong:
    case DataFolderLookup::HomeTooLong: {
        bool fromXdg = lookup == DataFolderLookup::XdgDataHomeTooLong;
        // The two numbers measure different things: the length is the variable's own, the limit is
        // for the whole path. HOME gains the 21 characters of "/.local/share/velmora", so it can
        // be refused although its own length is below the limit.
        std::snprintf(message, capacity,
                      "%s %s is too long: %zu characters, and the folder's path holds at most "
                      "%d%s",
                      start, fromXdg ? "XDG_DATA_HOME" : "HOME", std::strlen(fromXdg ? xdg : home),
                      longest, fromXdg ? "" : ignored);
        break;
    }
    case DataFolderLookup::DataFolderFound:
        break;
    }
}

// Writes message only on failure; path is usable only when the answer is true.
bool findDataFolder(char* path, int capacity, char* message, int messageCapacity) {
    DataFolderLookup lookup = dataFolderPath(path, capacity);
    if (lookup != DataFolderLookup::DataFolderFound) {
        // One less than capacity, because the terminator takes a place.
        sayWhyNoDataFolder(lookup, capacity - 1, message, messageCapacity);
        return false;
    }
    return true;
}

void sayDataFolderUnusable(const char* path, int error, char* message, int capacity) {
    char shown[48];
    // The path is cut to 40 characters here, so a long one still leaves room for the system's
    // reason after it.
    quoted(path, shown, sizeof shown);
    std::snprintf(message, capacity, "velmora: cannot use the data folder %s: %s", shown,
                  std::strerror(error));
}

// The answer is an exit status of 0 or 2, or -1 to carry on, which neither status can be mistaken
// for. On -1 the caller takes the code and the folder choice from line.
int handleCommandLine(int argc, const char* const* argv, CommandLine* line) {
    readCommandLine(argc, argv, line);
    switch (line->request) {
    case StartRequest::ShowHelp:
        std::fputs(helpText, stdout);
        return 0;
    case StartRequest::ShowVersion:
        std::printf("velmora %s\n", velmoraVersion());
        return 0;
    case StartRequest::RefuseArguments:
        // The message holds the player's own text, where a percent sign survives quoted, so it is
        // printed as an argument and not as the format.
        std::fprintf(stderr, "%s\n", line->message);
        return 2;
    case StartRequest::StartGame:
        break;
    }
    return -1;
}
