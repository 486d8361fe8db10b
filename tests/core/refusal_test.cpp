// Refused clicks answer on screen: the outline around what was aimed at, for 18 frames, and
// nothing else changes; accepted clicks draw no outline.
#include "core/recording_platform.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// The rectangle the frame's outline blits cover, or an empty one when none was drawn.
Rect outlineDrawn() {
    int left = 1000, top = 1000, right = -1, bottom = -1;
    for (const RecordedBlit& blit : recording.blits) {
        bool across = blit.sheet == SheetId::UiSheet && blit.sx == UiRefusalAcross.rect.x &&
                      blit.sy < UiRefusalAcross.rect.y + UiRefusalAcross.rect.h;
        bool down = blit.sheet == SheetId::UiSheet && blit.sy == UiRefusalDown.rect.y &&
                    blit.sx >= UiRefusalDown.rect.x &&
                    blit.sx < UiRefusalDown.rect.x + UiRefusalDown.rect.w;
        if (across || down) {
            left = std::min(left, blit.dx);
            top = std::min(top, blit.dy);
            right = std::max(right, blit.dx + blit.w);
            bottom = std::max(bottom, blit.dy + blit.h);
        }
    }
    return right < 0 ? Rect{0, 0, 0, 0} : Rect{left, top, right - left, bottom - top};
}

void startPlay() {
    freshGame();
    click(PuzzleHit);
    game.introTimer = IntroDone;
    frame();
}

void startEditor() {
    freshGame();
    click(DesignHit);
}

Rect cellAt(int x, int y) {
    return {game.gridOriginX + 23 * x, game.gridOriginY + 23 * y, 23, 23};
}

void clickCell(int x, int y) {
    click(game.gridOriginX + 23 * x + 11, game.gridOriginY + 23 * y + 11);
}

void typeDigit(int digit) {
    queueKeyDown(digitKey(digit));
    frame();
    queueKeyUp(digitKey(digit));
    frame();
}

} // namespace

TEST(Refusal, ARefusedActionIsOutlinedForAMomentAndChangesNothingElse) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> act;
        std::function<Rect()> aimed; // empty for an action that is taken
    } cases[] = {
        {"the last point of the path clicked again",
         [] {
             startPlay();
             clickCell(1, 1);
         },
         [] { clickCell(1, 1); }, [] { return cellAt(1, 1); }},
        {"a cell off the path's lines",
         [] {
             startPlay();
             clickCell(1, 1);
         },
         [] { clickCell(2, 0); }, [] { return cellAt(2, 0); }},
        {"a cell that extends the path",
         [] {
             startPlay();
             clickCell(1, 1);
         },
         [] { clickCell(3, 1); }, [] { return Rect{}; }},
        {"a locked level button",
         [] {
             startPlay();
             click(LevelsButton);
             frames(20);
         },
         [] { click(atPanel(levelButtonOffset(1, 0), PanelRest)); },
         [] { return atPanel(levelButtonOffset(1, 0), PanelRest); }},
        {"Save's empty place", [] { startEditor(); }, [] { click(SaveCodeButton); },
         [] { return SaveCodeButton; }},
        {"Make code into level's empty place", [] { startEditor(); },
         [] { click(CodeToLevelArrow); }, [] { return CodeToLevelArrow; }},
        {"a digit into the full box",
         [] {
             startEditor();
             click(LevelToCodeArrow);
         },
         [] { typeDigit(7); }, [] { return CodeBoxArea; }},
        {"a digit into a box with room", [] { startEditor(); }, [] { typeDigit(7); },
         [] { return Rect{}; }},
        {"a frame cell of the editor's board", [] { startEditor(); }, [] { clickCell(0, 0); },
         [] { return cellAt(0, 0); }},
        {"an animal of the editor's board", [] { startEditor(); }, [] { clickCell(1, 1); },
         [] { return Rect{}; }},
    };
    for (const Case& c : cases) {
        c.setUp();
        frames(20); // any earlier outline is over
        recordBlits();
        static GameState before;
        before = game;
        c.act();
        Rect aimed = c.aimed();
        // The frame of the click, or the one after it for a key let go a frame later.
        Rect drawn = outlineDrawn();
        EXPECT_EQ(std::memcmp(&drawn, &aimed, sizeof drawn), 0)
            << c.name << ": outlined " << drawn.x << "," << drawn.y << " " << drawn.w << "x"
            << drawn.h;
        if (aimed.w > 0) {
            EXPECT_EQ(game.pathLength, before.pathLength) << c.name;
            EXPECT_EQ(game.codeLength, before.codeLength) << c.name;
            EXPECT_EQ(game.panelOpen, before.panelOpen) << c.name;
            EXPECT_EQ(game.screenMode, before.screenMode) << c.name;
            EXPECT_EQ(game.currentLevel, before.currentLevel) << c.name;
            EXPECT_EQ(std::memcmp(game.cells, before.cells, sizeof game.cells), 0) << c.name;
            EXPECT_EQ(game.soundRequestCount, 0) << c.name; // no sound of its own
        }
        // At most 18 frames of it, under 0.3 s.
        frames(17);
        recording.blits.clear();
        frame();
        drawn = outlineDrawn();
        EXPECT_EQ(drawn.w, 0) << c.name;
    }
}
