// The fixtures of the tests in real X windows.
#pragma once

#include "app/platform.h"
#include "input/input.h"
#include "support/x_server.h"

#include <gtest/gtest.h>

// A suite whose tests share one Xvfb of its own, started before the first and ended after the
// last.
class XServerSuite : public testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startXServer()) << "Xvfb did not start"; }

    static void TearDownTestSuite() { stopXServer(); }
};

// Each test in a fresh game's window at scale 1, with the input devices open and the window's
// own start-up events taken.
class GameWindowTest : public XServerSuite {
  protected:
    void SetUp() override {
        ASSERT_NE(openGameWindow(1), 0u) << "no window";
        openInputDevices();
        for (int i = 0; i < 20; i++) {
            pollEvents();
        }
    }
};
