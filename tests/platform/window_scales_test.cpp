// The direct present at every whole scale from 1 to 5 and in windows of both 24-bit visuals (depth
// 24, and depth 32 with an alpha byte), against the library's own present of the same surface in
// the same real window on an Xvfb of the test's own: the window's pixels are read back after
// each, all 32 bits of them, and must not differ in one. The frames are every RGB565 value,
// then changes of a pixel, a short run, whole rows and a column (only those rows are converted
// again, and only the runs that changed), then the running game.
#include "app/game_state.h"
#include "app/platform.h"
#include "platform/sdl/platform_sdl.h"
#include "support/test_support.h"
#include "support/x_server.h"

#include <SDL.h>
#include <gtest/gtest.h>

// After the test framework: Xlib's None and Bool macros would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Window {
    int scale;
    int depth; // of the window's visual
};

class WindowScales : public testing::TestWithParam<Window> {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(startXServer(nullptr, "1600x1700x24")) << "Xvfb did not start";
    }

    static void TearDownTestSuite() {
        unsetenv("SDL_VIDEO_X11_VISUALID");
        stopXServer();
    }

    void SetUp() override {
        scale = GetParam().scale;
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        // The library opens its window in the visual named, or the screen's own (depth 24).
        unsetenv("SDL_VIDEO_X11_VISUALID");
        if (GetParam().depth == 32) {
            XVisualInfo wanted{};
            wanted.depth = 32;
            wanted.c_class = TrueColor;
            wanted.red_mask = 0xff0000;
            int count = 0;
            XVisualInfo* found = XGetVisualInfo(
                display, VisualDepthMask | VisualClassMask | VisualRedMaskMask, &wanted, &count);
            ASSERT_GT(count, 0) << "no visual of depth 32 on this server";
            setenv("SDL_VIDEO_X11_VISUALID", std::to_string(found[0].visualid).c_str(), 1);
            XFree(found);
        }
        window = openGameWindow(scale);
        ASSERT_NE(window, 0u);
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
        ASSERT_EQ(attributes.width, 300 * scale);
        ASSERT_EQ(attributes.height, 315 * scale);
        ASSERT_EQ(attributes.depth, GetParam().depth);
    }

    void TearDown() override {
        if (display) {
            XCloseDisplay(display);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdl.screen = nullptr;
    }

    // The window's pixels as the X server holds them, alpha byte and all.
    std::vector<uint32_t> shown() { return windowPixels(display, window, scale, 0xffffffffu); }

    int differencesFromLibrary() {
        return differencesFromLibraryPresent(display, window, scale, 0xffffffffu);
    }

    void setPixel(int x, int y, uint16_t value) {
        SDL_LockSurface(sdl.screen);
        ((uint16_t*)((uint8_t*)sdl.screen->pixels + y * sdl.screen->pitch))[x] = value;
        SDL_UnlockSurface(sdl.screen);
        noteScreenDrawn();
    }

    Display* display = nullptr;
    ::Window window = 0;
    int scale = 1;
};

TEST_P(WindowScales, ShowWhatTheLibraryWouldShow) {
    ASSERT_TRUE(windowPresenterOpen()) << "this window is presented directly";
    for (int i = 0; i < 300 * 315; i++) {
        setPixel(i % 300, i / 300, (uint16_t)(i * 7)); // every value once in the first 65536
    }
    EXPECT_EQ(differencesFromLibrary(), 0) << "every colour";

    struct Change {
        int x, y, w, h;
        uint16_t value;
    } changes[] = {
        {0, 0, 1, 1, 0xffff},      {299, 314, 1, 1, 0x0001}, {3, 100, 5, 2, 0x8410},
        {0, 200, 300, 40, 0x07e0}, {150, 0, 1, 315, 0xf81f}, {37, 7, 90, 1, 0x1234},
    };
    for (const Change& change : changes) {
        for (int y = change.y; y < change.y + change.h; y++) {
            for (int x = change.x; x < change.x + change.w; x++) {
                setPixel(x, y, change.value);
            }
        }
        EXPECT_EQ(differencesFromLibrary(), 0) << change.x << ", " << change.y;
    }

    for (int i = 0; i < 24; i++) { // the title screen drifting
        frames(1);
        if (i % 8 == 7) {
            EXPECT_EQ(differencesFromLibrary(), 0) << "frame " << i;
        } else {
            presentScreen();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScaleAndVisual, WindowScales,
                         testing::Values(Window{1, 24}, Window{2, 24}, Window{3, 24}, Window{4, 24},
                                         Window{5, 24}, Window{1, 32}, Window{3, 32},
                                         Window{5, 32}),
                         [](const testing::TestParamInfo<Window>& info) {
                             return "x" + std::to_string(info.param.scale) + "_depth" +
                                    std::to_string(info.param.depth);
                         });

} // namespace
