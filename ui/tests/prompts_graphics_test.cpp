// The prompts on the graphics screen: label geometry by pixels, answers by key scripts.
#include "ui/prompts.h"

#include "platform/platform.h"
#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// The values differ from one another and from 0, the colour expected of frames and blanked areas,
// so one pixel tells which layer drew it last.
constexpr int background = 5;  // the screen before a prompt draws on it
constexpr int labelColour = 7, buttonColour = 3, labelTextColour = 14, statusColour = 12;
constexpr int paperColour = 1, inkColour = 15;

class GraphicsPromptTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The state is shared by all prompts, so without this reset the button style set in one
        // test would carry into the next. It has to come before the colours, which are part of the
        // same state.
        promptState() = PromptState{};
        // The values are matched by position and must follow the field order of PromptColours.
        promptColours() = {labelColour, buttonColour, labelTextColour, statusColour, paperColour, inkColour};
    }
    // Paints the whole screen after the mode change, so a pixel that still has the background
    // colour was not touched by a prompt.
    void open(int mode) {
        openGraphics(mode);
        auto& graph = platform_->graph();
        graph.setFillStyle(platform::fillstyle::solid, background);
        graph.bar(0, 0, graph.getMaxX(), graph.getMaxY());
    }
    // How many pixels of a colour a rectangle holds.
    int count(int colour, int x1, int y1, int x2, int y2) const {
        int n = 0;
        // Both corners count as inside the rectangle.
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += pixel(x, y) == colour;
        return n;
    }
};

struct MetricsCase {
    int mode;
    int height, offset;
};

TEST_F(GraphicsPromptTest, RowMetricsFollowTheScreenHeight) {
    // The row height is not simply the screen height over 25: 25 rows of 12 take 300 of 480 lines,
    // and 25 of 9 take 225 of 350.
    const MetricsCase cases[] = {{0, 8, 1}, {1, 9, 1}, {2, 12, 2}};  // 640 x 200, 350, 480
    for (const MetricsCase& c : cases) {
        open(c.mode);
        updateRowMetrics();
        EXPECT_EQ(promptState().boxHeight, c.height) << c.mode;
        EXPECT_EQ(promptState().textOffset, c.offset) << c.mode;
    }
}

struct LabelCase {
    int mode;
    bool boxed;
    int height, offset;
};

TEST_F(GraphicsPromptTest, LabelGeometry) {
    const LabelCase cases[] = {{2, true, 12, 2}, {2, false, 12, 2}, {0, true, 8, 1}, {1, false, 9, 1}};
    for (const LabelCase& c : cases) {
        // No updateRowMetrics call follows, so changing the mode and drawing a label must be
        // enough to get the new row height.
        open(c.mode);
        const int column = 5, row = 3, length = 4;
        drawLabel(c.boxed, column, row, "Hola");
        const int b = c.boxed ? 1 : 0;
        const int top = (row - 1) * c.height, bottom = row * c.height - 1;
        // With a box, the four characters from column 5 fill x = 31 to 63: their cells, 32 to 63,
        // and one pixel more on the left.
        const int fillLeft = 8 * (column - 1) - b, fillRight = 8 * (column + length) - 9;
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.boxed ? " boxed" : ""));
        EXPECT_EQ(pixel(fillLeft, top), labelColour);
        EXPECT_EQ(pixel(fillRight, bottom), labelColour);
        EXPECT_EQ(pixel(fillLeft - 1, top), c.boxed ? 0 : background);
        EXPECT_EQ(pixel(fillLeft - 2, top), background);
        EXPECT_EQ(pixel(fillRight + 1, top), c.boxed ? 0 : background);
        // The right edge of the box is a whole cell wide, x = 64 to 71, against one pixel on the
        // left; without a box this is x = 63, still the fill.
        EXPECT_EQ(pixel(8 * (column + length + b) - 9, top), c.boxed ? 0 : labelColour);
        EXPECT_EQ(pixel(8 * (column + length + b) - 8, top), background);
        EXPECT_EQ(pixel(fillLeft, top - 1), background);
        EXPECT_EQ(pixel(fillLeft + 1, bottom + 1), background);
        // The text in its colour, only in the 8 rows from the text offset.
        EXPECT_GT(count(labelTextColour, fillLeft, top + c.offset, fillRight, top + c.offset + 7), 20);
        EXPECT_EQ(count(labelTextColour, fillLeft, top, fillRight, top + c.offset - 1), 0);
        // The same value with and without a box: 5 + 4 + 1 = 10, one column beyond the cell that
        // follows the text.
        EXPECT_EQ(promptState().labelEndColumn, column + length + 1);
    }
}

TEST_F(GraphicsPromptTest, BarCharacterBecomesTwoLines) {
    open(2);
    drawLabel(false, 3, 4, platform::cp437("a│b"));
    // The label starts at x = 16, so the second cell covers 24 to 31 and the two lines stand at x
    // = 26 and 27.
    const int x = 8 * 2 + 8 * (3 - 1) - 5;  // the second character
    const int top = 3 * 12, bottom = 4 * 12 - 1;
    // The lines overrun the row, two pixels above and one below: y = 34 to 48 for a row of 36 to
    // 47.
    for (int y = top - 2; y <= bottom + 1; ++y) {
        EXPECT_EQ(pixel(x, y), labelTextColour) << y;
        EXPECT_EQ(pixel(x - 1, y), labelTextColour) << y;
    }
    EXPECT_EQ(pixel(x, top - 3), background);
    EXPECT_EQ(pixel(x + 1, top + 5), labelColour);  // the character itself is a blank
}

TEST_F(GraphicsPromptTest, ButtonStyleAndStatus) {
    open(2);
    promptState().buttonStyle = true;
    drawLabel(true, 1, 1, "F1");
    EXPECT_EQ(pixel(0, 0), buttonColour);
    showStatus("Calculando");
    // Ten characters take 80 pixels, so the message sits against the right edge, its ground
    // starting at x = 559.
    EXPECT_EQ(pixel(639 - 80, 1), 0);
    EXPECT_EQ(pixel(639, 12), 0);
    EXPECT_EQ(pixel(639, 13), background);
    EXPECT_EQ(pixel(639 - 81, 1), background);
    EXPECT_GT(count(statusColour, 639 - 80, 2, 639, 9), 20);
}

TEST_F(GraphicsPromptTest, NumberFieldAcceptsOnlyNumberCharacters) {
    // The x and the comma are dropped, which leaves "12.5".
    play("1x2,.5{Enter}");
    open(2);
    EXPECT_DOUBLE_EQ(askNumber(1, 2, " Orbe"), 12.5);
    // The field: a Paper bar from 2 pixels before the text, the text in Ink.
    const int x = 8 * 5 + 8 + 26, y = 2 + 12;
    EXPECT_EQ(pixel(x - 2, 12), paperColour);
    EXPECT_GT(count(inkColour, x, y, x + 8 * 5, y + 7), 20);
    EXPECT_EQ(count(inkColour, 0, 0, 639, 11), 0);
}

TEST_F(GraphicsPromptTest, TextFieldAndMenuAnswered) {
    // One script feeds three prompts in turn, so the calls below must keep this order.
    play("Ana{Enter}{Down}{Enter}{Esc}");
    open(0);
    EXPECT_EQ(askText(1, 1, " Nombre", ""), "Ana");
    EXPECT_EQ(pixel(8 * 11 - 8, 0), paperColour);  // the field bar from x = 8(column - 1)
    // A copy taken after the text prompt, whose field stays on the screen, and compared before the
    // question draws anything.
    const std::vector<std::uint8_t> underTheMenu = platform::host().graph().pixels();
    EXPECT_EQ(optionMenu(1, 5, 14, " Modalidad ", "h:horizonte,z:azimut,"), 'z');
    EXPECT_TRUE(platform::host().graph().pixels() == underTheMenu);  // nothing of it stays
    EXPECT_EQ(askQuestion(true, 1, 20, " Seguir (s:SI,n:NO) "), '\x1B');
    EXPECT_TRUE(promptState().cancelled);
}

TEST_F(GraphicsPromptTest, InterruptQuestionOnRowOne) {
    play("{Esc}s");
    open(2);
    EXPECT_TRUE(askInterrupt(" la prueba "));
    EXPECT_EQ(pixel(0, 0), labelColour);
    // x = 631 is the last pixel of column 79.
    EXPECT_EQ(pixel(8 * 79 - 1, 0), 0);  // row 1 blanked over 79 columns
}

}  // namespace
}  // namespace ui
