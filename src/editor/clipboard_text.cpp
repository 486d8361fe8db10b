// The clipboard's text as the editor takes it.
#include "editor/clipboard_text.h"

int latin1FromUtf8(const unsigned char* in, int count, char* out) {
    int length = 0;
    for (int i = 0; i < count; length++) {
        unsigned char lead = in[i++];
        if (lead < 0x80) {
            out[length] = (char)lead;
            continue;
        }
        int follow = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the lead's payload bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        unsigned codePoint = lead & (0x3Fu >> follow);
        // A byte that does not continue the sequence is left unread, to be the next lead; the
        // cut-short sequence becomes one '?'.
        for (; follow > 0 && i < count && (in[i] & 0xC0) == 0x80; follow--) {
            codePoint = codePoint << 6 | (in[i++] & 0x3Fu);
        }
        out[length] = follow == 0 && lead >= 0xC0 && codePoint <= 0xFF ? (char)codePoint : '?';
    }
    return length;
}
