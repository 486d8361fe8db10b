// The window's conversion of changed rows: every way this processor runs gives the table's
// pixel (the library's own blit) for every RGB565 value, at every scale from 1 to 5 and with an
// alpha byte or without, in rows where only some 4-pixel groups changed as well as whole
// frames; and each way reports the same changed rows, lists the same bands, writes no column
// block that did not change and keeps the same copy of what was handed over. Bands a few rows
// apart are joined into one put.
#include "platform/x11/present_ways_x11.h"
#include "support/sdl_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const int Pixels = WindowWidth * WindowHeight;
const int Scales[] = {1, 2, 3, 4, 5};
const uint32_t Alphas[] = {0, 0xff000000};

// The window's pixels and the unscaled frame beside them, for one scale.
struct Window {
    std::vector<uint32_t> pixels, wide;
    PresentTarget target;

    Window(int scale, uint32_t alpha, ConvertWay way)
        : pixels((size_t)(Pixels * scale * scale)), wide(Pixels) {
        target = {pixels.data(), scale == 1 ? pixels.data() : wide.data(), scale, alpha, way};
    }
};

// The table's way first, then the lanes this processor runs.
std::vector<ConvertWay> waysThatRun() {
    std::vector<ConvertWay> ways;
    for (ConvertWay way :
         {ConvertWay::TableConvert, ConvertWay::Lanes128Convert, ConvertWay::Lanes256Convert}) {
        if (convertWayRuns(way)) {
            ways.push_back(way);
        }
    }
    return ways;
}

// A frame's pixels in the window, every row converted, as the table gives them: each screen
// pixel a square of `scale` window pixels, the alpha above its colour.
std::vector<uint32_t> byTable(const std::vector<uint16_t>& frame, int scale, uint32_t alpha) {
    std::vector<uint32_t> pixels((size_t)(Pixels * scale * scale));
    Window unscaled(1, alpha, ConvertWay::TableConvert);
    std::vector<uint16_t> shown(frame);
    RowBands bands;
    convertChangedRows(frame.data(), shown.data(), true, unscaled.target, &bands);
    for (int y = 0; y < WindowHeight * scale; y++) {
        for (int x = 0; x < WindowWidth * scale; x++) {
            pixels[(size_t)(y * WindowWidth * scale + x)] =
                unscaled.pixels[(size_t)(y / scale * WindowWidth + x / scale)];
        }
    }
    return pixels;
}

class PresentLanes : public testing::Test {
  protected:
    void SetUp() override {
        freshGameWithSheets();
        ASSERT_TRUE(fillWideColours());
    }
};

TEST_F(PresentLanes, EveryWayThatRunsGivesTheTablesPixelForEveryColour) {
#if defined(__x86_64__)
    EXPECT_TRUE(convertWayRuns(ConvertWay::Lanes128Convert)) << "SSE2 is always there on x86-64";
#endif
    std::vector<uint16_t> frame(Pixels), before(Pixels);
    for (int i = 0; i < Pixels; i++) {
        frame[i] = (uint16_t)(i * 7); // every value once in the first 65536
        before[i] = (uint16_t)~frame[i];
    }
    std::vector<ConvertWay> lanes = waysThatRun();
    lanes.erase(lanes.begin()); // the table is what the lanes are held to
    if (lanes.empty()) {
        GTEST_SKIP() << "no vector lanes on this processor";
    }
    for (ConvertWay way : lanes) {
        EXPECT_TRUE(convertWayMatchesTable(way)) << "way " << static_cast<int>(way);
        for (int scale : Scales) {
            // Every pixel differs from the frame before, so every one is converted.
            std::vector<uint16_t> shown(before);
            Window window(scale, Alphas[scale % 2], way);
            RowBands bands;
            EXPECT_EQ(convertChangedRows(frame.data(), shown.data(), false, window.target, &bands),
                      WindowHeight);
            EXPECT_TRUE(window.pixels == byTable(frame, scale, Alphas[scale % 2]))
                << "way " << static_cast<int>(way) << " x" << scale;
            EXPECT_TRUE(shown == frame);
            ASSERT_EQ(bands.count, 1);
            EXPECT_EQ(bands.first[0], 0);
            EXPECT_EQ(bands.end[0], WindowHeight);
        }
    }
}

TEST_F(PresentLanes, RowsWithSomeGroupsChangedComeOutAsTheTableGivesThem) {
    std::vector<uint16_t> before(Pixels);
    for (int y = 0; y < WindowHeight; y++) {
        for (int x = 0; x < WindowWidth; x++) {
            before[y * WindowWidth + x] = (uint16_t)(x * 31 + y * 977);
        }
    }
    struct Change {
        int x, y, w, h;
    } changes[] = {
        {0, 0, 1, 1},     {299, 0, 1, 1},  {5, 3, 7, 1},     {283, 10, 17, 2},
        {1, 11, 2, 1},    {0, 40, 300, 1}, {100, 41, 33, 1}, {150, 60, 1, 20},
        {296, 314, 4, 1}, {0, 314, 4, 1},  {12, 200, 1, 1},
    };
    std::vector<uint16_t> after(before);
    for (const Change& change : changes) {
        for (int y = change.y; y < change.y + change.h; y++) {
            for (int x = change.x; x < change.x + change.w; x++) {
                after[y * WindowWidth + x] ^= 0x5a5a;
            }
        }
    }
    for (int x = 0; x < WindowWidth; x += 8) { // every other group of a row
        after[100 * WindowWidth + x] ^= 0x0001;
    }
    // The rows that changed, and the bands of consecutive ones.
    std::vector<bool> changed(WindowHeight);
    for (int y = 0; y < WindowHeight; y++) {
        for (int x = 0; x < WindowWidth; x++) {
            changed[y] = changed[y] || after[y * WindowWidth + x] != before[y * WindowWidth + x];
        }
    }
    int changedRows = 0;
    std::vector<int> firsts, ends;
    for (int y = 0; y < WindowHeight; y++) {
        changedRows += changed[y];
        if (changed[y] && (y == 0 || !changed[y - 1])) {
            firsts.push_back(y);
        }
        if (changed[y] && (y == WindowHeight - 1 || !changed[y + 1])) {
            ends.push_back(y + 1);
        }
    }
    ASSERT_EQ(changedRows, 29); // 0, 3, 10-11, 40, 41, 60-79, 100, 200 and 314
    // The column blocks each row changed in.
    std::vector<uint32_t> blocks(WindowHeight);
    for (int y = 0; y < WindowHeight; y++) {
        for (int x = 0; x < WindowWidth; x++) {
            if (after[y * WindowWidth + x] != before[y * WindowWidth + x]) {
                blocks[y] |= 1u << (x / ColumnBlock);
            }
        }
    }

    const uint32_t Untouched = 0xdeadbeef;
    for (ConvertWay way : waysThatRun()) {
        for (int scale : Scales) {
            for (uint32_t alpha : Alphas) {
                // The window and the unscaled frame hold the frame before.
                Window window(scale, alpha, way);
                window.pixels = byTable(before, scale, alpha);
                std::vector<uint32_t> unscaled = byTable(before, 1, alpha);
                if (scale > 1) {
                    window.wide = unscaled;
                }
                std::vector<uint32_t> expected = byTable(after, scale, alpha);
                // Rows and column blocks that did not change are left alone.
                int width = WindowWidth * scale;
                for (int y = 0; y < WindowHeight * scale; y++) {
                    for (int x = 0; x < width; x++) {
                        if (!(blocks[y / scale] >> (x / scale / ColumnBlock) & 1)) {
                            window.pixels[(size_t)(y * width + x)] = Untouched;
                            expected[(size_t)(y * width + x)] = Untouched;
                        }
                    }
                }
                window.target.pixels = window.pixels.data();
                window.target.wide = scale == 1 ? window.pixels.data() : window.wide.data();
                std::vector<uint16_t> shown(before);
                RowBands bands;
                EXPECT_EQ(
                    convertChangedRows(after.data(), shown.data(), false, window.target, &bands),
                    changedRows);
                EXPECT_TRUE(window.pixels == expected)
                    << "way " << static_cast<int>(way) << " x" << scale << " alpha " << alpha;
                EXPECT_TRUE(shown == after);
                ASSERT_EQ(bands.count, (int)firsts.size());
                for (int band = 0; band < bands.count; band++) {
                    EXPECT_EQ(bands.first[band], firsts[band]);
                    EXPECT_EQ(bands.end[band], ends[band]);
                }

                // A whole frame converts every row but counts only those that differ.
                shown = before;
                std::fill(window.pixels.begin(), window.pixels.end(), Untouched);
                std::fill(window.wide.begin(), window.wide.end(), Untouched);
                EXPECT_EQ(
                    convertChangedRows(after.data(), shown.data(), true, window.target, &bands),
                    changedRows);
                EXPECT_TRUE(window.pixels == byTable(after, scale, alpha))
                    << "way " << static_cast<int>(way) << " x" << scale << " alpha " << alpha;
                EXPECT_TRUE(shown == after);
                ASSERT_EQ(bands.count, 1);
                EXPECT_EQ(bands.end[0] - bands.first[0], WindowHeight);
            }
        }
    }
}

// Bands are joined over a gap only where the rows between hold no more window pixels than a
// put costs: 16 rows at scale 1, 4 at 2, 1 at 3 and 4, none at 5.
TEST(JoinBands, JoinsOverGapsCheaperThanAPut) {
    struct Case {
        int scale;
        std::vector<int> bands, joined; // first, end pairs
    } cases[] = {
        {1, {}, {}},
        {1, {10, 20}, {10, 20}},
        {1, {0, 5, 21, 30, 47, 50}, {0, 30, 47, 50}},        // gaps of 16 and 17
        {1, {0, 1, 2, 3, 4, 5, 300, 315}, {0, 5, 300, 315}}, // gaps of 1, 1 and 295
        {2, {0, 5, 9, 10, 15, 20}, {0, 10, 15, 20}},         // gaps of 4 and 5
        {3, {0, 5, 6, 10, 12, 20}, {0, 10, 12, 20}},         // gaps of 1 and 2
        {4, {0, 5, 6, 10, 12, 20}, {0, 10, 12, 20}},
        {5, {0, 5, 6, 10, 11, 20}, {0, 5, 6, 10, 11, 20}},
    };
    for (const Case& c : cases) {
        RowBands bands;
        bands.count = (int)c.bands.size() / 2;
        for (int band = 0; band < bands.count; band++) {
            bands.first[band] = c.bands[(size_t)band * 2];
            bands.end[band] = c.bands[(size_t)band * 2 + 1];
        }
        joinBands(&bands, c.scale);
        std::vector<int> joined;
        for (int band = 0; band < bands.count; band++) {
            joined.push_back(bands.first[band]);
            joined.push_back(bands.end[band]);
        }
        EXPECT_EQ(joined, c.joined) << "x" << c.scale << ", " << c.bands.size() / 2 << " bands";
    }
}

} // namespace
