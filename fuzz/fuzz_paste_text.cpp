// Any bytes as the clipboard's answer to a paste: the first byte says whether it came as UTF-8
// or as 8-bit text and how many digits the code box already holds, the rest is the text. The
// box must gain exactly the digits the text starts with, in order, up to 30 in all, and keep
// every digit it held.
#include "app/game_state.h"
#include "editor/clipboard_text.h"
#include "editor/editor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "paste text: %s\n", what);
        std::abort();
    }
}

const int Capacity = 64 * 1024; // what the editor asks the clipboard for
static char text[Capacity];
static int textLength;

static int fuzzedClipboard(char* buffer, int capacity) {
    int length = textLength < capacity - 1 ? textLength : capacity - 1;
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return length;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    resetGameState();
    game.platform.clipboardText = fuzzedClipboard;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    bool utf8 = data[0] & 1;
    int held = (data[0] >> 1) % (CodeDigits + 1);
    int count = size - 1 < (size_t)Capacity - 1 ? (int)size - 1 : Capacity - 1;
    static unsigned char bytes[Capacity];
    std::memcpy(bytes, data + 1, count);
    if (utf8) {
        textLength = latin1FromUtf8(bytes, count, text);
        require(textLength >= 0 && textLength <= count, "converted length");
        for (int i = 0; i < count; i++) {
            require(bytes[i] >= 0x80 || std::memchr(text, bytes[i], textLength), "ASCII lost");
        }
    } else {
        std::memcpy(text, bytes, count);
        textLength = count;
    }

    for (int i = 0; i < CodeDigits; i++) {
        game.codeDigits[i] = (uint8_t)(i % 10);
    }
    game.codeLength = held;
    pasteFromClipboard();

    int expected = held;
    for (int i = 0; i < textLength && text[i] != '\0' && expected < CodeDigits; i++) {
        if (text[i] >= '0' && text[i] <= '9') {
            require(game.codeDigits[expected] == text[i] - '0', "a digit out of order");
            expected++;
        }
    }
    require(game.codeLength == expected, "digits gained");
    for (int i = 0; i < held; i++) {
        require(game.codeDigits[i] == i % 10, "a held digit changed");
    }
    return 0;
}
