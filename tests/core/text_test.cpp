// Glyph text and the typewriter tooltip, watched through a recording platform.
#include "core/recording_platform.h"
#include "input/screen_rects.h"
#include "render/primitives.h"
#include "render/sheet_rects.h"
#include "render/text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using Glyphs = std::vector<std::pair<int, int>>; // (font cell, pen x) of each glyph drawn

// The font cell a blit cut out of one glyph row, or -1 when it is no whole cell of that row.
static int glyphCell(const RecordedBlit& blit, const Picture (&row)[43]) {
    for (int cell = 0; cell < 43; cell++) {
        const Rect& r = row[cell].rect;
        if (blit.sx == r.x && blit.sy == r.y && blit.w == r.w && blit.h == r.h) {
            return cell;
        }
    }
    return -1;
}

static Glyphs glyphsDrawn(int y = 0, bool highlighted = false) {
    Glyphs glyphs;
    for (const RecordedBlit& blit : blitsOf(SheetId::FontSheet)) {
        EXPECT_EQ(blit.dy, y);
        glyphs.push_back({glyphCell(blit, highlighted ? FontGlyphHi : FontGlyph), blit.dx});
    }
    return glyphs;
}

static void freshText() {
    freshGame();
    recordBlits();
}

TEST(DrawText, DrawsTheGlyphCellsAndAdvancesSevenPixelsForEveryByte) {
    struct Case {
        const char* text;
        Glyphs glyphs;
    };
    const Case cases[] = {
        {"", {}},
        {"A1", {{17, 0}, {1, 7}}},
        {"A B", {{17, 0}, {18, 14}}},
        {"0Z", {{0, 0}, {42, 7}}},
        {"ab/[1", {{1, 28}}}, // lower case and the neighbours of the range are gaps
        {"\x80\xff\xe9"
         "2",
         {{2, 21}}},                // bytes of 128 and above are negative, so gaps too
        {":;", {{10, 0}, {11, 7}}}, // the caret bar and the colon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        freshText();
        drawText(0, 0, c.text, false);
        EXPECT_EQ(glyphsDrawn(), c.glyphs);
    }
}

TEST(DrawText, StartsAtThePointAndHighlightedUsesTheWhiteRow) {
    freshText();
    drawText(40, 90, "Q7", true);
    EXPECT_EQ(glyphsDrawn(90, true), Glyphs({{33, 40}, {7, 47}}));
}

TEST(DrawText, AFailedGlyphIsReportedAndTheLineGoesOn) {
    freshText();
    recording.blitResult = -1;
    testing::internal::CaptureStderr();
    drawText(0, 0, "A 1", false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "BlitSurface error: surface lost\nBlitSurface error: surface lost\n");
    EXPECT_EQ(glyphsDrawn(), Glyphs({{17, 0}, {1, 14}}));
}

// One tooltip frame: what the strip and the text looked like.
struct TooltipFrame {
    int strips;       // the bottom strip darkened by half
    std::string text; // the characters drawn, as letters
    bool opaqueAfter; // every sheet back at 255
};

static TooltipFrame tooltipFrame(const char* text) {
    recordBlits();
    advanceTooltip(text);
    drawTooltip();
    TooltipFrame seen{0, "", everySheetOpaque()};
    for (const RecordedDarken& strip : recording.darkens) {
        EXPECT_EQ(std::vector<int>({strip.x, strip.y, strip.w, strip.h, strip.alpha}),
                  std::vector<int>(
                      {TooltipStrip.x, TooltipStrip.y, TooltipStrip.w, TooltipStrip.h, HalfAlpha}));
        seen.strips++;
    }
    for (const RecordedBlit& blit : recording.blits) {
        EXPECT_EQ(blit.sheet, SheetId::FontSheet);
        EXPECT_EQ(blit.dy, TooltipText.y);
        EXPECT_EQ(blit.dx, TooltipText.x + 7 * (int)seen.text.size());
        seen.text += (char)('0' + glyphCell(blit, FontGlyph));
    }
    return seen;
}

TEST(Tooltip, RevealsOneMoreCharacterEachFrameAfterBuildingTheLine) {
    freshText();
    const char* expected[] = {"", "C", "CO", "COD", "CODE", "CODE4", "CODE42", "CODE42"};
    for (const char* shown : expected) {
        TooltipFrame seen = tooltipFrame("CODE42");
        EXPECT_EQ(seen.text, shown);
        EXPECT_EQ(seen.strips, 1);
        EXPECT_TRUE(seen.opaqueAfter);
    }
}

TEST(Tooltip, ADifferentTextRestartsAndTheSameTextResumes) {
    freshText();
    tooltipFrame("CUT");
    tooltipFrame("CUT");
    EXPECT_EQ(tooltipFrame("CUT").text, "CU");
    // Frames without a call change nothing: the same text goes on where it stopped.
    frames(5);
    EXPECT_EQ(tooltipFrame("CUT").text, "CUT");
    EXPECT_EQ(tooltipFrame("PASTE").text, "");
    EXPECT_EQ(tooltipFrame("PASTE").text, "P");
    // Case matters: another text, so the reveal starts again.
    EXPECT_EQ(tooltipFrame("PASTe").text, "");
    EXPECT_STREQ(game.tooltipText, "PASTe");
}

TEST(Tooltip, TheCountSaturatesAtTheLongestText) {
    freshText();
    const std::string longest(255, 'X');
    for (int i = 0; i < 300; i++) {
        advanceTooltip(longest.c_str());
    }
    EXPECT_EQ(game.tooltipShown, 255);
    EXPECT_EQ(tooltipFrame(longest.c_str()).text, longest);
    EXPECT_EQ(game.tooltipShown, 255);
}
