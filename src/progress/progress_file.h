// The progress file: the level table between runs, as plain text.
//
// Each record of the built-in page, then of the custom page, is a line "state length", one
// line "x y" per stored solution point, and, for a custom record that is not Vacant, a line
// with its 30-digit code. Built-in codes are never stored; they come from the program.
//
// The core forms and parses the text (progress_file.cpp, no file calls); a platform edge reads
// and writes the file itself (platform/posix/progress_file_posix.cpp) and installs its save as
// the saveProgress hook. An edge for another kind of storage implements loadProgress and
// saveProgressFile with the two text routines and the rules below.
#pragma once

#include <cstddef>

// Room for the text of any table: 200 records of a state line, 200 points and a code line.
const size_t ProgressTextCapacity = 1 << 20;
// The most of a file the reader takes: the largest text the game writes, with room for any
// white space a hand edit adds. A longer file is damaged; what lies beyond is not read.
const size_t ProgressFileLimit = 4 << 20;

// ---- the text, in the core -----------------------------------------------------------------

// The default table of a first start.
void setDefaultProgress();
// The whole table as progress file text into buffer; its length, or 0 when it does not fit.
size_t formProgressText(char* buffer, size_t capacity);
// Defaults, then as much of the text as is valid, then the built-in codes (null text: no
// file). False when the text held any damage.
bool readProgressText(const char* text, size_t size);

// Saves the table through the platform's saveProgress hook (saveProgressFile); false when it
// was not saved, as without a hook. Callers save after each change the player would not want to
// lose.
bool saveProgress();

// Another run's stored table merged into this run's, where both runs share one store and each
// saves its whole table: base is the stored text this run's table last matched (it was read
// or written), stored the text now stored. A level's state only rises, a solution coming with
// it; a custom slot takes this run's record where this run changed it since base, else the
// stored one, and where both hold the same code the higher state. Rows are opened as solving
// would have left them. The caller saves the merged table.
void mergeStoredProgress(const char* base, size_t baseSize, const char* stored, size_t storedSize);

// ---- the file, at the platform edge --------------------------------------------------------

// Reads the progress file named by game.progressPath, or sets the default table without one;
// then installs the built-in codes. A damaged file is first copied aside; anything but a
// regular file is not read, with a line on standard error. Never blocks, never writes the
// progress file itself.
void loadProgress();
// Writes the whole table to the progress file (through a link, to its target), replacing the
// old file only once the new one is whole on the disk, so no failure or crash ever leaves less
// than the old file. Where that cannot be done (a directory we may not write in, a file we may
// not write, a link to something other than a regular file) nothing is written, the table
// stays in memory, and the first such failure is reported on standard error. False when the
// table was not saved.
bool saveProgressFile();
