// Small pieces of file work that the POSIX edges share.
#pragma once

#include <cstddef>

// All of text, however many writes the system takes for it; false at the first that fails.
bool writeAll(int descriptor, const char* text, size_t size);
// Makes the folder at path and those above it when missing (mode 0700), as mkdir -p does, and
// makes it the working directory: 0, or the error number of the step that failed.
int enterFolder(char* path);
