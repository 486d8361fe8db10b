// For tests that draw with the real SDL blits under the dummy video driver.
#pragma once

#include <cstdint>

// freshGame with the real window surface, sheets and drawing hooks: they are made once per
// test program and handed back to every fresh game.
void freshGameWithSheets();
// A 64-bit FNV-1a hash of the screen's 300 x 315 pixels, row by row.
uint64_t screenHash();
