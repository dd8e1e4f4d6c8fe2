/*
 * Checks that inverse and normal video set the console attribute and that a reset clears the text
 * and brings the cursor home.
 */
#include "ui/console_io.h"

#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using ScreenResets = testsupport::HeadlessTest;

TEST_F(ScreenResets, VideoAttributesAndReset) {
    auto& console = platform_->console();
    inverseVideo();
    EXPECT_EQ(console.attribute(), 0x70);
    normalVideo();
    EXPECT_EQ(console.attribute(), 0x0F);
    // Window and text give the reset something to undo.
    console.window(10, 10, 20, 12);
    console.write("x");
    textScreenReset();
    EXPECT_EQ(screenRow(10), "");
    EXPECT_EQ(console.whereX(), 1);
    EXPECT_EQ(console.whereY(), 1);
}

}  // namespace
}  // namespace ui
