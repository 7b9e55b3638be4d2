/*
 * Checks how the play screen breaks texts into lines and where it draws them. Most tests call
 * addText on a play screen without a script, then compare the stored lines or the text calls of
 * one draw. With a fixed font of 10 pixels a character, widths can be counted by hand. The last
 * test lets the constructor lay out a script's text in the real play font instead. The current
 * font is global state, so tests that set it also clear it before their fonts go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "player/play_state.h"
#include "story_folder.h"
#include "test_font.h"

// Beside TextLine, where the comparisons of the tests find them.
static bool operator==(const TextLine& left, const TextLine& right) {
    // The kind has to be compared too: an empty text line and a gap both have an empty text.
    return left.text == right.text && left.kind == right.kind;
}

[[maybe_unused]] static void PrintTo(const TextLine& line, std::ostream* out) {
    *out << "{\"" << line.text << "\", " << static_cast<int>(line.kind) << "}";
}

namespace {

// The test font: 14 pixels a line, 10 a character, so a line of n characters is 10n wide.
constexpr int test_char_height = 14;

std::string repeated(char letter, size_t count) {
    return std::string(count, letter);
}

const TextLine gap{"", LineKind::Gap};

class TextBox : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    // A fresh play screen in the test font, its text box empty.
    void reopen() {
        // Without a script, construction logs that the end was reached; the capture takes that
        // message in.
        CapturedOutput scriptLog;
        play = story.playInFont(make_fixed_font(test_char_height, test_advance));
    }

    std::vector<TextLine> lines() const { return {play->textLines().begin(), play->textLines().end()}; }

    // The text calls of one draw of the play screen, newest line first.
    std::vector<std::string> drawnText() {
        const TraceCapture trace;
        play->draw();
        std::vector<std::string> texts;
        for (const std::string& line : trace.lines()) {
            // A draw also traces the font and the background, so just the text calls are picked
            // out.
            if (line.starts_with("text ")) {
                texts.push_back(line);
            }
        }
        return texts;
    }

    StoryFolder story;
    std::unique_ptr<PlayState> play;
};

struct LayoutCase {
    const char* what;
    std::string text;
    LineKind kind;
    std::vector<TextLine> lines;
};

// Each word is stored with one space after it, and that space counts towards the width. 44 letters
// make 450 pixels and fit. 40 letters take 410, and "yyyy " would bring the line to exactly 460,
// so it wraps. 45 letters reach 460 on their own: such a word closes the current line even if that
// is still empty, which gives the empty line in front of an over-long first word.
TEST_F(TextBox, TextsAreWrappedAtSpacesIntoLinesUnder460Pixels) {
    const std::string word40 = repeated('x', 40);
    const std::string word45 = repeated('w', 45);
    const std::string word44 = repeated('v', 44);
    const LayoutCase cases[] = {
        {"one word", "Hello", LineKind::Text, {{"Hello ", LineKind::Text}, gap}},
        {"two spaces between words", "Hello  World", LineKind::Text, {{"Hello World ", LineKind::Text}, gap}},
        {"leading and trailing spaces", "  Hi  ", LineKind::Text, {{"Hi ", LineKind::Text}, gap}},
        {"tabs belong to words", "a\tb c", LineKind::Text, {{"a\tb c ", LineKind::Text}, gap}},
        {"empty text", "", LineKind::Text, {{"", LineKind::Text}, gap}},
        {"only spaces", "   ", LineKind::Text, {{"", LineKind::Text}, gap}},
        {"a line of 450 pixels stays whole", word44, LineKind::Text, {{word44 + " ", LineKind::Text}, gap}},
        {"cut at 460 pixels, not 480",
         word40 + " yyyy",
         LineKind::Text,
         {{word40 + " ", LineKind::Text}, {"yyyy ", LineKind::Text}, gap}},
        {"an over-long first word comes after an empty line",
         word45 + " more words",
         LineKind::Text,
         {{"", LineKind::Text}, {word45 + " ", LineKind::Text}, {"more words ", LineKind::Text}, gap}},
        {"an over-long later word stands alone",
         "start " + word45 + " end",
         LineKind::Text,
         {{"start ", LineKind::Text}, {word45 + " ", LineKind::Text}, {"end ", LineKind::Text}, gap}},
        {"every line keeps the kind",
         "<< " + word40 + " >>",
         LineKind::Unrecognized,
         {{"<< " + word40 + " ", LineKind::Unrecognized}, {">> ", LineKind::Unrecognized}, gap}},
    };
    for (const LayoutCase& row : cases) {
        SCOPED_TRACE(row.what);
        reopen();
        play->addText(row.text, row.kind);
        EXPECT_EQ(lines(), row.lines);
    }
}

TEST_F(TextBox, LinesAreAppendedAfterTheOnesBefore) {
    play->addText("First", LineKind::Text);
    play->addText("Second", LineKind::Text);
    EXPECT_EQ(lines(),
              (std::vector<TextLine>{{"First ", LineKind::Text}, gap, {"Second ", LineKind::Text}, gap}));
}

struct DrawingCase {
    const char* what;
    std::vector<std::string> texts;
    std::vector<std::string> drawn;
};

// Lines of one text are 16 pixels apart, the font height plus 2; a gap between texts makes that
// 19. In the wrapped case "yyyy " is at 243, the x line at 243 - 16 = 227 and A at 227 - 19 = 208.
TEST_F(TextBox, TheNewestLineSitsAtTheBottomAndOlderLinesAbove) {
    const DrawingCase cases[] = {
        {"one text", {"Hello"}, {R"(text 10 243 60 "Hello ")"}},
        {"three texts",
         {"A", "B", "C"},
         {R"(text 10 243 20 "C ")", R"(text 10 224 20 "B ")", R"(text 10 205 20 "A ")"}},
        {"an empty text moves the one above up by h + 5",
         {"A", ""},
         {R"(text 10 243 0 "")", R"(text 10 224 20 "A ")"}},
        {"a wrapped text keeps its lines together",
         {"A", repeated('x', 40) + " yyyy"},
         {R"(text 10 243 50 "yyyy ")", "text 10 227 410 \"" + repeated('x', 40) + " \"",
          R"(text 10 208 20 "A ")"}},
    };
    for (const DrawingCase& row : cases) {
        SCOPED_TRACE(row.what);
        reopen();
        for (const std::string& text : row.texts) {
            play->addText(text, LineKind::Text);
        }
        EXPECT_EQ(drawnText(), row.drawn);
    }
}

// The digit tells which text was drawn. The newest, number 19, shows 9; the thirteenth from the
// bottom is number 19 - 12 = 7, at 243 - 12 * 19 = 15. The 40 stored lines are 20 texts with their
// gaps.
TEST_F(TextBox, LinesThatWouldStartAboveY11AreNotDrawnButKept) {
    for (int index = 0; index < 20; ++index) {
        play->addText(std::to_string(index % 10), LineKind::Text);
    }
    const std::vector<std::string> drawn = drawnText();
    // From 243 upward by 19 pixels a text: 13 fit, the last at y 15; the next would be at -4.
    ASSERT_EQ(drawn.size(), 13u);
    EXPECT_EQ(drawn.front(), R"(text 10 243 20 "9 ")");
    EXPECT_EQ(drawn.back(), R"(text 10 15 20 "7 ")");
    EXPECT_EQ(play->textLines().size(), 40u);
}

TEST_F(TextBox, TextIsMeasuredInThePlayFontWhicheverFontIsCurrent) {
    const FontHandle wideFont = make_fixed_font(20, 40);
    const std::string text = "aa bb cc dd ee ff gg hh ii jj kk ll mm nn";
    struct CurrentFontCase {
        const char* what;
        Font* current;
    };
    // The null row comes last, so the current font no longer points at wideFont when that is
    // released.
    const CurrentFontCase cases[] = {
        {"another screen's font is current", wideFont.get()},
        {"no font is current", nullptr},
    };
    for (const CurrentFontCase& row : cases) {
        SCOPED_TRACE(row.what);
        reopen();
        set_font(row.current);
        play->addText(text, LineKind::Text);
        // addText has to measure in the play font and then put the caller's font back, even if
        // that was null.
        EXPECT_EQ(current_font, row.current);
        // 14 words of 30 pixels: 420 pixels, one line in the play font.
        EXPECT_EQ(lines(), (std::vector<TextLine>{{text + " ", LineKind::Text}, gap}));
    }
}

// Uses no fixture, because the wide font must be current before the constructor lays out the text.
TEST(PlayScreenConstruction, TextLaidOutWhileTheSelectionScreenFontIsCurrentFitsThePlayFont) {
    StoryFolder story;
    std::string text = "text";
    for (int word = 0; word < 60; ++word) {
        text += " word";
    }
    story.writeScript(text + "\n");
    const FontHandle wideFont = make_fixed_font(20, 40);
    set_font(wideFont.get());
    CapturedOutput scriptLog;
    const auto play = story.play();
    EXPECT_EQ(current_font, wideFont.get());

    // Every line fits the play font, and every line but the last is full in it.
    const FontHandle playFont = load_font(play_screen_font);
    // text_width measures in the current font, so the play font has to be made current first.
    set_font(playFont.get());
    std::vector<std::string> textLines;
    for (const TextLine& line : play->textLines()) {
        if (line.kind == LineKind::Text) {
            textLines.push_back(line.text);
        }
    }
    ASSERT_FALSE(textLines.empty());
    for (size_t index = 0; index < textLines.size(); ++index) {
        EXPECT_LT(text_width(textLines[index]), 460) << textLines[index];
        // Every word after the first is "word", so that is what starts the next line. If it had
        // still fitted here, the line was broken too early.
        if (index + 1 < textLines.size()) {
            EXPECT_GE(text_width(textLines[index] + "word "), 460) << textLines[index];
        }
    }
    // Clears the current font before playFont and wideFont are released at the end of the test.
    set_font(nullptr);
}

}  // namespace
