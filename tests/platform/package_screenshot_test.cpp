// The package's screenshot, packaging/screenshot.png: the editor as `velmora CODE` opens it,
// drawn with the real sheets and blits. VELMORA_SCREENSHOT=FILE saves the frame there as a BMP;
// packaging/screenshot makes the PNG of it and checks the committed one against it.
#include "app/screen_change.h"
#include "platform/sdl/platform_sdl.h"
#include "support/replay.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

// A 3 x 3 level of pigs and pandas: ABA, BBB, AAB.
static const char ScreenshotCode[] = "966092734101462273412724905770";

TEST(PackageScreenshot, TheEditorOpenedWithALevelCode) {
    freshGameWithSheets();
    changeScreen(ScreenChange::CodeToEditor, ScreenshotCode);
    // The mouse over no control, and time for the backdrop to settle into the frame shown.
    ASSERT_EQ(runReplay("move 200 290\nwait 30\nexpect mode editor"), "");
    if (const char* file = std::getenv("VELMORA_SCREENSHOT")) {
        ASSERT_EQ(SDL_SaveBMP(sdl.screen, file), 0) << SDL_GetError();
    }
}
