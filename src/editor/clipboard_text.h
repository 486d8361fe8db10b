// The clipboard's text as the editor takes it: 8-bit characters.
#pragma once

// UTF-8 to 8-bit characters: code points up to 255 stay, every other one (and every byte that
// is not UTF-8) becomes '?'. The length written, never more than count, so in and out may be
// the same buffer.
int latin1FromUtf8(const unsigned char* in, int count, char* out);
