// The progress file: the level table between runs, as plain text.
//
// Each record of the built-in page, then of the custom page, is a line "state length", one
// line "x y" per stored solution point, and, for a custom record that is not Vacant, a line
// with its 30-digit code. Built-in codes are never stored; they come from the program.
#pragma once

#include <cstdio>

// Writes the whole table to the progress file (through a link, to its target), replacing it
// only once the new one is complete, or in place where no new file can be made beside it.
// Play goes on whatever fails.
void saveProgress();
// Reads the progress file, or sets the default table without one; then installs the
// built-in codes. Without a file none is written; a damaged one is first copied aside.
void loadProgress();
// The default table of a first start.
void setDefaultProgress();
// The whole of loadProgress for a stream already open (null: no file) but the copy: defaults,
// then as much of the stream as is sound, then the built-in codes. False when the stream held
// any damage.
bool loadProgressFrom(std::FILE* file);
// Writes the table as progress file text; false when any write fails.
bool writeProgressTo(std::FILE* file);
