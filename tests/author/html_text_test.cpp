// Script bytes as HTML text: the characters the screen draws, and never markup.

#include <string>

#include <gtest/gtest.h>

#include "author/html_text.h"

namespace {

// The name becomes part of the test's name, so it must be unique in the list and made of letters,
// digits or underscores only.
struct HtmlCase {
    const char* name;
    std::string bytes;
    std::string html;
};

class HtmlText : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlText, ShowsTheBytesAsTheScreenDoes) {
    EXPECT_EQ(htmlText(GetParam().bytes), GetParam().html);
}

// A valid sequence becomes one reference: C3 A9 is 3 * 64 + 0x29 = 0xE9. A byte outside a valid
// sequence is read as Latin-1, so E3 81 without its third byte gives E3 and then 81, a C1 control,
// which shows as U+FFFD. A carriage return becomes 0x2400 + 0x0D = 0x240D.
INSTANTIATE_TEST_SUITE_P(
    , HtmlText,
    ::testing::Values(HtmlCase{"PlainTextStaysAsItIs", "text Hello there.", "text Hello there."},
                      HtmlCase{"MarkupIsEscaped", "<b a=\"1\">&</b>",
                               "&lt;b a=&quot;1&quot;&gt;&amp;&lt;/b&gt;"},
                      HtmlCase{"Utf8BecomesReferences", "caf\xC3\xA9 \xE3\x81\x82", "caf&#xE9; &#x3042;"},
                      HtmlCase{"AStrayByteIsItsLatin1Character", "\xE9t\xE9", "&#xE9;t&#xE9;"},
                      HtmlCase{"ACutSequenceIsItsBytes", "\xE3\x81", "&#xE3;&#xFFFD;"},
                      HtmlCase{"ACarriageReturnShowsAsItsPicture", "text a\r", "text a&#x240D;"},
                      HtmlCase{"TheTabStays", "a\tb", "a\tb"},
                      HtmlCase{"DeleteShowsAsItsPicture", "a\x7F", "a&#x2421;"},
                      HtmlCase{"C1ControlsShowAsReplacement", "a\xC2\x85", "a&#xFFFD;"},
                      HtmlCase{"NothingIsNothing", "", ""}),
    [](const ::testing::TestParamInfo<HtmlCase>& info) { return info.param.name; });

}  // namespace
