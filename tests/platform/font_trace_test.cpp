/*
 * Captures the trace in a string stream and checks the line that set_font or draw_text writes.
 * TearDown detaches the stream before the fixture destroys it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/kit.h"

namespace {

class FontTraceTest : public testing::Test {
protected:
    void SetUp() override { set_trace(&trace); }
    void TearDown() override {
        set_trace(nullptr);
        set_font(nullptr);
    }

    std::ostringstream trace;
};

TEST_F(FontTraceTest, SetFontWritesItsNameAndLineHeight) {
    FontHandle font = load_font("flash0:/font/ltn8.pgf");
    set_font(font.get());
    EXPECT_EQ(trace.str(), "font ltn8.pgf 14\n");
}

TEST_F(FontTraceTest, FixedFontIsTracedAsFixed) {
    FontHandle font = make_fixed_font(20, 8);
    set_font(font.get());
    EXPECT_EQ(trace.str(), "font fixed 20\n");
}

TEST_F(FontTraceTest, DrawTextWritesItsPlaceWidthAndQuotedText) {
    FontHandle font = make_fixed_font(12, 7);
    set_font(font.get());
    // Drops the line that set_font has just written.
    trace.str("");
    draw_text(10, 243, "Say \"hi\"\\ Caf\xC3\xA9\xFF\n");
    // The width is 16 characters x 7 = 112. The \xC3\xA9 pair counts as one character there, yet
    // the quoted text escapes its two bytes separately.
    EXPECT_EQ(trace.str(), "text 10 243 112 \"Say \\\"hi\\\"\\\\ Caf\\xC3\\xA9\\xFF\\x0A\"\n");
}

TEST_F(FontTraceTest, DrawTextWithoutFontIsTracedWithWidthZero) {
    set_font(nullptr);
    draw_text(-5, 7, "No Novels");
    EXPECT_EQ(trace.str(), "text -5 7 0 \"No Novels\"\n");
}

}  // namespace
