// Level codes: the worked example, round trips, the values the decoder ignores or limits.
#include "codes/level_code.h"
#include "puzzle/grid.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

static std::string boxText() {
    std::string text;
    for (int i = 0; i < game.codeLength; i++) {
        text += (char)('0' + game.codeDigits[i]);
    }
    return text;
}

// Interior rows of the board, top first, as A/B letters.
static std::string interior() {
    std::string rows;
    for (int y = 1; y < game.gridHeight - 1; y++) {
        for (int x = 1; x < game.gridWidth - 1; x++) {
            rows += game.cells[x][y].kind == CellKind::AnimalA ? 'A' : 'B';
        }
        rows += '/';
    }
    return rows;
}

// Lines of a code hold one 32-bit value each, least significant digit first.
static std::string codeFromValues(uint64_t v0, uint64_t v1, uint64_t v2) {
    std::string code;
    for (uint64_t v : {v0, v1, v2}) {
        for (int j = 0; j < 10; j++) {
            code += (char)('0' + v % 10);
            v /= 10;
        }
    }
    return code;
}

TEST(LevelCode, WorkedExampleBothWays) {
    freshGame();
    startLevel(0, "904622734101462273416543829120");
    EXPECT_EQ(game.gridWidth, 4);
    EXPECT_EQ(game.gridHeight, 3);
    EXPECT_EQ(interior(), "AB/");
    encodeLevelCode();
    EXPECT_EQ(game.codeLength, 30);
    EXPECT_EQ(boxText(), "904622734101462273416543829120");
}

TEST(LevelCode, EncoderCodesSurviveARoundTripAtEverySize) {
    freshGame();
    std::mt19937 random(12345);
    for (int w = 0; w <= 8; w++) {
        for (int h = 0; h <= 8; h++) {
            for (int trial = 0; trial < 20; trial++) {
                game.gridWidth = w + 2;
                game.gridHeight = h + 2;
                for (int x = 1; x <= w; x++) {
                    for (int y = 1; y <= h; y++) {
                        game.cells[x][y].kind =
                            random() % 2 ? CellKind::AnimalA : CellKind::AnimalB;
                    }
                }
                std::string rows = interior();
                encodeLevelCode();
                std::string code = boxText();
                startLevel(0, code.c_str());
                ASSERT_EQ(interior(), rows) << code;
                encodeLevelCode();
                ASSERT_EQ(boxText(), code);
            }
        }
    }
}

TEST(LevelCode, CheckByteAndZeroBytesAreNotVerified) {
    freshGame();
    // The worked example's third value with another check byte, and with B8 and B9 set.
    const uint64_t v0 = 1437226409, v1 = 1437226410;
    for (uint64_t v2 :
         {0x12u << 16, (0x77u << 24) | (0x12u << 16), (0x0Du << 24) | (0x12u << 16) | 0xFFFF}) {
        std::string code = codeFromValues(v0, v1, v2);
        startLevel(0, code.c_str());
        EXPECT_EQ(interior(), "AB/") << code;
        encodeLevelCode();
        EXPECT_EQ(boxText(), "904622734101462273416543829120");
    }
}

TEST(LevelCode, LineAboveThirtyTwoBitsKeepsItsLowBits) {
    freshGame();
    // 9999999999 mod 2^32 = 1410065407 = 0x540BE3FF: row byte B0 is 0xFF.
    std::string code = codeFromValues(9999999999ull, 1437226410, 0x12u << 16);
    startLevel(0, code.c_str());
    EXPECT_EQ(interior(), "AA/");
    encodeLevelCode();
    EXPECT_NE(boxText(), code); // the encoder writes the normalised code
    startLevel(0, boxText().c_str());
    EXPECT_EQ(interior(), "AA/");
}

TEST(LevelCode, SizeNibbles) {
    freshGame();
    struct Case {
        unsigned sizeByte;
        int gridWidth, gridHeight;
    } cases[] = {
        {0x00, 2, 2},   // no interior at all: only frame
        {0x03, 5, 2},   // zero height
        {0x30, 2, 5},   // zero width
        {0x88, 10, 10}, // the largest level uses every bit of every row byte
        {0x9F, 10, 10}, // oversized nibbles are read as 8
        {0xF1, 3, 10},
    };
    for (const Case& c : cases) {
        std::string code = codeFromValues(0xFFFFFFFFu, 0xFFFFFFFFu, c.sizeByte << 16);
        startLevel(0, code.c_str());
        EXPECT_EQ(game.gridWidth, c.gridWidth) << std::hex << c.sizeByte;
        EXPECT_EQ(game.gridHeight, c.gridHeight) << std::hex << c.sizeByte;
        // Whatever the nibbles said, the margin outside the grid holds nothing but frame lines
        // and empty cells, and the grid re-encodes to a code of the same size.
        for (int x = 0; x < GridCells; x++) {
            for (int y = 0; y < GridCells; y++) {
                bool inside = x > 0 && y > 0 && x < game.gridWidth - 1 && y < game.gridHeight - 1;
                if (!inside) {
                    EXPECT_TRUE(game.cells[x][y].kind == CellKind::Frame ||
                                game.cells[x][y].kind == CellKind::Empty);
                }
            }
        }
        encodeLevelCode();
        int w = -1, h = -1;
        ASSERT_TRUE(levelCodeSize(boxText().c_str(), &w, &h));
        EXPECT_EQ(w, c.gridWidth - 2);
        EXPECT_EQ(h, c.gridHeight - 2);
    }
}

TEST(LevelCode, EncoderWritesEveryOtherKindAsTheSecondAnimal) {
    freshGame();
    game.gridWidth = 6;
    game.gridHeight = 3;
    const CellKind kinds[4] = {CellKind::AnimalA, CellKind::AnimalB, CellKind::Empty,
                               CellKind::Frame};
    for (int x = 0; x < 4; x++) {
        game.cells[x + 1][1].kind = kinds[x];
    }
    encodeLevelCode();
    startLevel(0, boxText().c_str());
    EXPECT_EQ(interior(), "ABBB/");
}

TEST(LevelCode, TextThatIsNotThirtyDigitsIsRefused) {
    const char* bad[] = {"",
                         "90462273410146227341654382912",
                         "9046227341014622734165438291200",
                         "90462273410146227341654382912x",
                         " 04622734101462273416543829120",
                         "-04622734101462273416543829120"};
    for (const char* text : bad) {
        EXPECT_FALSE(levelCodeTextIsValid(text)) << text;
        freshGame();
        game.cells[1][1].kind = CellKind::AnimalB;
        decodeLevelCode(text);
        // Nothing the text did not define is used: an empty interior, no cell written.
        EXPECT_EQ(game.gridWidth, 2) << text;
        EXPECT_EQ(game.gridHeight, 2) << text;
        EXPECT_EQ(game.cells[1][1].kind, CellKind::AnimalB) << text;
    }
    EXPECT_FALSE(levelCodeTextIsValid(nullptr));
    EXPECT_TRUE(levelCodeTextIsValid("904622734101462273416543829120"));
}
