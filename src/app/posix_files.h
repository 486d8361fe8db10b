// Small pieces of file work that the POSIX edges share.
#pragma once

#include <cstddef>

// All of text, however many writes the system takes for it; false at the first that fails.
bool writeAll(int descriptor, const char* text, size_t size);
