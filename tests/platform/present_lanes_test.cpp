// The window's conversion of changed rows: every way this processor runs gives the table's
// pixel (the library's own blit) for every RGB565 value, unscaled and scaled twice, in rows
// where only some 4-pixel groups changed as well as whole frames; and each way reports the
// same changed rows, lists the same bands and keeps the same copy of what was handed over.
#include "platform/x11/present_ways_x11.h"
#include "support/sdl_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const int Pixels = WindowWidth * WindowHeight;

// The table's way first, then the lanes this processor runs.
std::vector<ConvertWay> waysThatRun() {
    std::vector<ConvertWay> ways;
    for (ConvertWay way : {TableConvert, Lanes128Convert, Lanes256Convert}) {
        if (convertWayRuns(way)) {
            ways.push_back(way);
        }
    }
    return ways;
}

// A frame's pixels in the window as the table gives them, every row converted.
std::vector<uint32_t> byTable(const std::vector<uint16_t>& frame, int scale) {
    std::vector<uint16_t> shown(frame);
    std::vector<uint32_t> pixels((size_t)(Pixels * scale * scale));
    RowBands bands;
    convertChangedRows(frame.data(), shown.data(), true, pixels.data(), scale, TableConvert,
                       &bands);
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
    EXPECT_TRUE(convertWayRuns(Lanes128Convert)) << "SSE2 is always there on x86-64";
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
        EXPECT_TRUE(convertWayMatchesTable(way)) << "way " << way;
        for (int scale : {1, 2}) {
            // Every pixel differs from the frame before, so every one is converted.
            std::vector<uint16_t> shown(before);
            std::vector<uint32_t> pixels((size_t)(Pixels * scale * scale));
            RowBands bands;
            EXPECT_EQ(convertChangedRows(frame.data(), shown.data(), false, pixels.data(), scale,
                                         way, &bands),
                      WindowHeight);
            EXPECT_TRUE(pixels == byTable(frame, scale)) << "way " << way << " x" << scale;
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

    const uint32_t Untouched = 0xdeadbeef;
    for (ConvertWay way : waysThatRun()) {
        for (int scale : {1, 2}) {
            std::vector<uint32_t> pixels = byTable(before, scale), expected = byTable(after, scale);
            int rowPixels = WindowWidth * scale * scale;
            for (int y = 0; y < WindowHeight; y++) {
                if (!changed[y]) { // rows that did not change are left alone
                    std::fill(pixels.begin() + y * rowPixels, pixels.begin() + (y + 1) * rowPixels,
                              Untouched);
                    std::fill(expected.begin() + y * rowPixels,
                              expected.begin() + (y + 1) * rowPixels, Untouched);
                }
            }
            std::vector<uint16_t> shown(before);
            RowBands bands;
            EXPECT_EQ(convertChangedRows(after.data(), shown.data(), false, pixels.data(), scale,
                                         way, &bands),
                      changedRows);
            EXPECT_TRUE(pixels == expected) << "way " << way << " x" << scale;
            EXPECT_TRUE(shown == after);
            ASSERT_EQ(bands.count, (int)firsts.size());
            for (int band = 0; band < bands.count; band++) {
                EXPECT_EQ(bands.first[band], firsts[band]);
                EXPECT_EQ(bands.end[band], ends[band]);
            }

            // A whole frame converts every row but counts only those that differ.
            shown = before;
            pixels = byTable(before, scale);
            EXPECT_EQ(convertChangedRows(after.data(), shown.data(), true, pixels.data(), scale,
                                         way, &bands),
                      changedRows);
            EXPECT_TRUE(pixels == byTable(after, scale)) << "way " << way << " x" << scale;
            EXPECT_TRUE(shown == after);
            ASSERT_EQ(bands.count, 1);
            EXPECT_EQ(bands.end[0] - bands.first[0], WindowHeight);
        }
    }
}

} // namespace
