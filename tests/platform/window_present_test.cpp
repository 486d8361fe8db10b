// Presenting straight to an X window against the library's own present, in a real window on
// an Xvfb of the test's own: after each frame the window's pixels are read back, then the
// library presents the same surface and they are read again; the two must not differ in one
// pixel. Every RGB565 value is on screen in the first frame; later frames change a few rows
// (only those are converted again) or come from the running game.
#include "app/game_state.h"
#include "app/platform.h"
#include "platform/sdl/platform_sdl.h"
#include "support/test_support.h"
#include "support/window_fixture.h"
#include "support/x_server.h"

#include <SDL.h>
#include <gtest/gtest.h>

// After the test framework: Xlib's None and Bool macros would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace {

class WindowPresent : public XServerSuite {
  protected:
    // The game's window at the given scale.
    void openWindow(int windowScale) {
        scale = windowScale;
        window = openGameWindow(scale);
        ASSERT_NE(window, 0u);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
        ASSERT_EQ(attributes.width, 300 * scale);
    }

    void TearDown() override {
        if (display) {
            XCloseDisplay(display);
        }
    }

    // The window's pixels as the X server holds them.
    std::vector<uint32_t> shown() { return windowPixels(display, window, scale, 0xffffffu); }

    int differencesFromLibrary() {
        return differencesFromLibraryPresent(display, window, scale, 0xffffffu);
    }

    void setPixel(int x, int y, uint16_t value) {
        SDL_LockSurface(sdl.screen);
        ((uint16_t*)((uint8_t*)sdl.screen->pixels + y * sdl.screen->pitch))[x] = value;
        SDL_UnlockSurface(sdl.screen);
        noteScreenDrawn();
    }

    // Every colour, then a few changed rows, then the title screen drifting.
    void showsWhatTheLibraryWouldShow() {
        ASSERT_TRUE(windowPresenterOpen()) << "a 24-bit X window is presented directly";
        for (int i = 0; i < 300 * 315; i++) {
            setPixel(i % 300, i / 300, (uint16_t)(i * 7)); // every value once in the first 65536
        }
        EXPECT_EQ(differencesFromLibrary(), 0) << "every colour";

        struct Change {
            int x, y, w, h;
            uint16_t value;
        } changes[] = {
            {0, 0, 1, 1, 0xffff},      {299, 314, 1, 1, 0x0001}, {3, 100, 5, 2, 0x8410},
            {0, 200, 300, 40, 0x07e0}, {150, 0, 1, 315, 0xf81f},
        };
        for (const Change& change : changes) {
            for (int y = change.y; y < change.y + change.h; y++) {
                for (int x = change.x; x < change.x + change.w; x++) {
                    setPixel(x, y, change.value);
                }
            }
            EXPECT_EQ(differencesFromLibrary(), 0) << change.x << ", " << change.y;
        }

        for (int i = 0; i < 40; i++) { // the title screen drifting
            frames(1);
            if (i % 8 == 7) {
                EXPECT_EQ(differencesFromLibrary(), 0) << "frame " << i;
            } else {
                presentScreen();
            }
        }
    }

    Display* display = nullptr;
    Window window = 0;
    int scale = 1;
};

TEST_F(WindowPresent, UnscaledShowsWhatTheLibraryWouldShow) {
    openWindow(1);
    showsWhatTheLibraryWouldShow();
}

TEST_F(WindowPresent, ScaledTwiceShowsWhatTheLibraryWouldShow) {
    openWindow(2);
    showsWhatTheLibraryWouldShow();
}

// Without shared memory (a server on another machine), the window is left to the library.
class WindowPresentWithoutSharedMemory : public WindowPresent {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startXServer("MIT-SHM")) << "Xvfb did not start"; }
};

TEST_F(WindowPresentWithoutSharedMemory, TheLibraryPresents) {
    openWindow(1);
    EXPECT_FALSE(windowPresenterOpen());
    for (int y = 0; y < 315; y++) {
        for (int x = 0; x < 300; x++) {
            setPixel(x, y, y < 100 ? 0xf800 : 0x001f);
        }
    }
    EXPECT_TRUE(presentScreen());
    std::vector<uint32_t> pixels = shown();
    ASSERT_EQ(pixels.size(), 300u * 315u);
    EXPECT_EQ(pixels[0], 0xff0000u);
    EXPECT_EQ(pixels[300 * 314 + 299], 0x0000ffu);
}

} // namespace
