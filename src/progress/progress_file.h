// The progress file: the level table between runs, as plain text.
#pragma once

// Writes the whole table to the progress file, replacing it only once the new one is complete.
void saveProgress();
// Reads the progress file, or sets the default table without one; then installs the
// built-in codes.
void loadProgress();
// The default table of a first start.
void setDefaultProgress();
