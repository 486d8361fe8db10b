// The built-in code table, read from the level list embedded in the program.
#include "codes/level_code.h"
#include "progress/level_table.h"

#include <cstddef>
#include <cstring>

extern const unsigned char levelsText[];
extern const std::size_t levelsTextSize;

// The list is text: '#' starts a comment line, every other non-blank line holds one code.
// The first 100 codes are the built-in levels in order, the 101st the default custom code.
// A line that is not a code is skipped, so a damaged list can never put one on the board;
// the level tool's check keeps the list whole.
void loadBuiltInCodes() {
    const char* text = reinterpret_cast<const char*>(levelsText);
    std::size_t position = 0;
    int count = 0;
    while (position < levelsTextSize && count <= LevelsPerPage) {
        std::size_t end = position;
        while (end < levelsTextSize && text[end] != '\n') {
            end++;
        }
        std::size_t length = end - position;
        if (length > 0 && text[end - 1] == '\r') {
            length--;
        }
        char line[CodeDigits + 1] = {};
        if (length == CodeDigits && text[position] != '#') {
            std::memcpy(line, text + position, CodeDigits);
            if (levelCodeTextIsValid(line)) {
                char* target =
                    count < LevelsPerPage ? game.builtInCodes[count] : game.defaultCustomCode;
                std::memcpy(target, line, CodeDigits + 1);
                count++;
            }
        }
        position = end + 1;
    }
}
