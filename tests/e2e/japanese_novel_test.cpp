// A novel written in Japanese end to end: its title on the list and its text wrapped on the
// play screen, drawn from whichever installed face has the characters.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "platform/fallback_face.h"
#include "platform/kit.h"

namespace {

using e2e::FixtureRoot;
using e2e::Picture;
using e2e::RunResult;

const std::string novelFixture = std::string(HANASHI_TESTS_DIR) + "/e2e/fixtures/japanese-novel";
// A drawn line must stay strictly below this width, and a line may be cut only when the next word
// and a space after it would bring it to 460 or more.
constexpr int line_width_limit = 460;
constexpr uint32_t white = 0xFFFFFFFF;

// One "text X Y W \"TEXT\"" line of a trace, its text unquoted back to its bytes.
struct TracedText {
    int x = 0;
    int y = 0;
    int width = 0;
    std::string text;
};

// Keeps the order in which the frame drew its texts and drops its other drawing lines. Callers
// that need reading order sort the result themselves.
std::vector<TracedText> traced_texts(const std::vector<std::string>& frame) {
    std::vector<TracedText> texts;
    for (const std::string& line : frame) {
        if (!line.starts_with("text ")) {
            continue;
        }
        std::istringstream fields(line.substr(5));
        TracedText traced;
        fields >> traced.x >> traced.y >> traced.width;
        // Taken from the first quote to the last, so an escaped quote inside the text does not end
        // it. In `text 1 2 3 "ab"` the quotes stand at 11 and 14, which leaves 14 - 11 - 1 = 2
        // characters.
        const std::string quoted = line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
        for (std::size_t position = 0; position < quoted.size(); ++position) {
            if (quoted[position] != '\\') {
                traced.text += quoted[position];
            } else if (quoted[position + 1] == 'x') {
                // The two digits after the x are one byte, not one character: \xE3 becomes the
                // byte 227, and a Japanese character is put together again from several such
                // escapes.
                traced.text += static_cast<char>(std::stoi(quoted.substr(position + 2, 2), nullptr, 16));
                // With the loop's own step this passes the four characters of the escape.
                position += 3;
            } else {
                // Any other escape stands for the character after the backslash, as with a quote
                // or a backslash itself.
                traced.text += quoted[++position];
            }
        }
        texts.push_back(traced);
    }
    return texts;
}

// Splits at any run of spaces and line breaks, so the script's final newline and spaces at the end
// of a drawn line leave no empty words to upset a comparison.
std::vector<std::string> words_of(const std::string& text) {
    std::istringstream reader(text);
    std::vector<std::string> words;
    for (std::string word; reader >> word;) {
        words.push_back(word);
    }
    return words;
}

// A file that cannot be opened gives an empty string rather than a failure here.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pixels of the colour, as the screen shows it, in [x0, x1) x [y0, y1).
int pixels_of(const Picture& picture, uint32_t colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    // The bounds are clamped to the picture, so a box that reaches past an edge counts only its
    // visible part and never reads outside the pixels.
    for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x) {
            count += picture.colourAt(x, y) == e2e::asShownOnScreen(colour);
        }
    }
    return count;
}

class JapaneseNovelRun : public testing::Test {
protected:
    void SetUp() override {
        // Checked before anything is copied, since a skip in SetUp keeps the test body from
        // running. One hiragana character is the sample for the whole script.
        if (!fallback_face_with(U'\u3053')) {
            GTEST_SKIP() << "no face of the kit's fallback list has U+3053";
        }
        std::filesystem::copy(novelFixture, root.novelFolder("Nihongo"),
                              std::filesystem::copy_options::recursive);
    }

    RunResult run(const std::string& padScript) {
        // Leaves the trace in t.txt and the picture of the last frame in last.png, which the tests
        // read only after checking the exit status.
        return e2e::runHanashi({"--headless", "--root", root.path(), "--input", "-", "--trace",
                                root.file("t.txt"), "--screenshot", "last:" + root.file("last.png")},
                               padScript);
    }

    FixtureRoot root;
};

TEST_F(JapaneseNovelRun, TitleIsDrawnOnTheListInItsOwnCharacters) {
    const RunResult result = run("wait 1\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string title = "山のむらの物語";

    const std::vector<TracedText> texts =
        traced_texts(e2e::traceOfFrame(e2e::readLines(root.file("t.txt")), 1));
    const auto titleText = std::find_if(texts.begin(), texts.end(),
                                        [&title](const TracedText& text) { return text.text == title; });
    ASSERT_NE(titleText, texts.end()) << "the title is drawn in frame 1";
    FontHandle menuFont = load_font("flash0:/font/ltn0.pgf");
    // text_width measures with the font set last, so the menu's font has to be set before the
    // expected widths are worked out.
    set_font(menuFont.get());
    EXPECT_EQ(titleText->width, text_width(title));
    // The bytes are U+10FFFD, a private-use character that stands for one no face has. The title
    // has seven characters, so seven boxes would have this width if none of them were found.
    EXPECT_NE(titleText->width, 7 * text_width("\xF4\x8F\xBF\xBD")) << "not seven missing-glyph boxes";
    // Unset while menuFont still holds the font, so that no pointer to it stays current after the
    // test.
    set_font(nullptr);

    const Picture screen = e2e::readPicture(root.file("last.png"));
    ASSERT_EQ(screen.width, screen_width);
    // The box runs from half a character height above the traced y to a whole one below it, and a
    // single white pixel in it is enough.
    EXPECT_GT(pixels_of(screen, white, titleText->x, titleText->y - menuFont->char_height / 2,
                        titleText->x + titleText->width, titleText->y + menuFont->char_height),
              0);
}

// Japanese leaves no space between words, so this novel spaces its phrases the way books for
// children do, and the text box cuts its lines at those spaces.
TEST_F(JapaneseNovelRun, TextIsWrappedUnderTheLineWidthAndDrawnOnEveryLine) {
    const RunResult result = run("press cross\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<std::string> trace = e2e::readLines(root.file("t.txt"));
    // Searched from the end, because last.png shows the last frame and the traced positions must
    // belong to the same one.
    const auto lastFrame = std::find_if(trace.rbegin(), trace.rend(),
                                        [](const std::string& line) { return line.starts_with("frame "); });
    ASSERT_NE(lastFrame, trace.rend());
    const int frame = std::stoi(lastFrame->substr(6));

    // The text box draws the newest line first, at the bottom; the reader reads from the top.
    std::vector<TracedText> lines = traced_texts(e2e::traceOfFrame(trace, frame));
    std::sort(lines.begin(), lines.end(), [](const TracedText& a, const TracedText& b) { return a.y < b.y; });
    ASSERT_GE(lines.size(), 3u) << "the text is long enough for three lines";

    const std::string script = read_file(novelFixture + "/script/main.scr");
    // Drops the command word up to the first space. Everything after it is compared with the drawn
    // words, so the fixture's script has to be a single text command.
    const std::vector<std::string> scriptWords = words_of(script.substr(script.find(' ') + 1));
    std::vector<std::string> drawnWords;
    for (const TracedText& line : lines) {
        const std::vector<std::string> words = words_of(line.text);
        drawnWords.insert(drawnWords.end(), words.begin(), words.end());
    }
    EXPECT_EQ(drawnWords, scriptWords) << "every word is drawn once, in order";

    FontHandle playFont = load_font("flash0:/font/ltn8.pgf");
    // Stays set through the whole loop below, where each text_width call depends on it.
    set_font(playFont.get());
    const int lineHeight = playFont->char_height;
    const Picture screen = e2e::readPicture(root.file("last.png"));
    ASSERT_EQ(screen.width, screen_width);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const TracedText& line = lines[index];
        SCOPED_TRACE("line " + std::to_string(index) + " at y " + std::to_string(line.y));
        EXPECT_EQ(line.width, text_width(line.text));
        EXPECT_LT(line.width, line_width_limit);
        EXPECT_GT(pixels_of(screen, white, line.x, line.y - lineHeight / 2, line.x + line.width,
                            line.y + lineHeight),
                  0);
        // The last line ends because the text does, so it has no cut to check.
        if (index + 1 < lines.size()) {
            // The line was cut only because the next word would have taken it to the limit.
            const std::string nextWord = words_of(lines[index + 1].text).front();
            // If the line is 400 wide and the next word with its space 60, the sum is 460 and the
            // cut is right. At 59 the word would still have fitted, and the check fails.
            EXPECT_GE(text_width(line.text + nextWord + " "), line_width_limit);
        }
    }
    set_font(nullptr);
}

}  // namespace
