/*
 * Runs short scripts through a play screen and checks its log, text lines, pictures and drawing
 * calls. Making the play screen already runs the script up to the first text that waits, so the
 * script has to be on disk before that, and open keeps what construction printed in
 * constructionLog. From there pressOn feeds one frame of buttons to update and returns what that
 * frame logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/engine.h"
#include "platform/kit.h"
#include "player/play_state.h"
#include "story_folder.h"

namespace {

// Turns the text box into plain strings for comparison. A gap becomes "(gap)", so it can't be
// mistaken for an empty text line.
std::vector<std::string> linesOf(const PlayState& play) {
    std::vector<std::string> texts;
    for (const TextLine& line : play.textLines()) {
        texts.push_back(line.kind == LineKind::Gap ? "(gap)" : line.text);
    }
    return texts;
}

constexpr const char* end_line = "-- Reached the end of the script!";

class PlayScript : public ::testing::Test {
protected:
    // The capture starts before story.play because the constructor itself runs the first commands.
    // A null engine will do as long as Start isn't pressed.
    std::unique_ptr<PlayState> open(const std::string& script, Engine* engine = nullptr) {
        story.writeScript(script);
        CapturedOutput log;
        auto play = story.play(engine);
        constructionLog = log.text();
        return play;
    }

    // Holds the buttons for exactly one update. keys outlives this call, so without the reset a
    // later update would see the same press again.
    std::string pressOn(PlayState& play, uint32_t buttons) {
        CapturedOutput log;
        keys.pressed = buttons;
        play.update();
        keys.pressed = 0;
        return log.text();
    }

    StoryFolder story;
    std::string constructionLog;
};

// Construction runs commands 1 to 3 and stops at Hello; the first Cross runs command 4. After that
// no command is left, so a further Cross logs end_line and adds no text.
TEST_F(PlayScript, EachCrossRunsTheScriptToItsNextWaitingText) {
    story.writePicture("background", "a.png", 480, 272, green_565);
    story.writePicture("foreground", "b.png", 20, 10, blue_565);
    const auto play = open("bgload a.png\nsetimg b.png 10 20\ntext Hello\ntext World\n");
    expectLogLines(constructionLog,
                   {"-- Executing Command 1 of 4...", any_ticks, "-- Executing Command 2 of 4...", any_ticks,
                    "-- Executing Command 3 of 4...", any_ticks});
    ASSERT_NE(play->backgroundImage(), nullptr);
    ASSERT_EQ(play->foregroundImages().size(), 1u);
    EXPECT_EQ(play->foregroundImages()[0]->x, 10);
    EXPECT_EQ(play->foregroundImages()[0]->y, 20);
    EXPECT_EQ(linesOf(*play), (std::vector<std::string>{"Hello ", "(gap)"}));

    expectLogLines(pressOn(*play, pad_cross), {"-- Executing Command 4 of 4...", any_ticks});
    EXPECT_EQ(linesOf(*play), (std::vector<std::string>{"Hello ", "(gap)", "World ", "(gap)"}));

    expectLogLines(pressOn(*play, pad_cross), {end_line});
    expectLogLines(pressOn(*play, pad_cross), {end_line});
    EXPECT_EQ(play->textLines().size(), 4u);
}

// The blank line counts as command 4 of 5, while the newline at the end adds no command. One Cross
// runs it and goes straight on to World. No pictures are written here, so this also shows the
// script getting past picture commands whose files don't exist.
TEST_F(PlayScript, ABlankLineIsACommandThatGoesOn) {
    const auto play = open("bgload a.png\nsetimg b.png 10 20\ntext Hello\n\ntext World\n");
    expectLogLines(pressOn(*play, pad_cross), {"-- Executing Command 4 of 5...", any_ticks,
                                               "-- Executing Command 5 of 5...", any_ticks});
    EXPECT_EQ(linesOf(*play), (std::vector<std::string>{"Hello ", "(gap)", "World ", "(gap)"}));
}

// The @ is left out of the shown text and keeps the script from waiting, so both texts appear
// during construction, without a Cross.
TEST_F(PlayScript, ATextWithALeadingAtGoesOnToTheNextText) {
    const auto play = open("text @A\ntext B");
    expectLogLines(constructionLog, {"-- Executing Command 1 of 2...", any_ticks,
                                     "-- Executing Command 2 of 2...", any_ticks});
    EXPECT_EQ(linesOf(*play), (std::vector<std::string>{"A ", "(gap)", "B ", "(gap)"}));
}

TEST_F(PlayScript, AnUnrecognisedLineIsShownAndTheScriptGoesOn) {
    const auto play = open("jump 3");
    expectLogLines(constructionLog, {"-- Executing Command 1 of 1...", any_ticks, end_line});
    ASSERT_EQ(play->textLines().size(), 2u);
    EXPECT_EQ(play->textLines()[0].text, "<< jump 3 >> ");
    EXPECT_EQ(play->textLines()[0].kind, LineKind::Unrecognized);
    EXPECT_EQ(play->textLines()[1].kind, LineKind::Gap);
}

TEST_F(PlayScript, AMissingScriptLeavesABlackEmptyScreen) {
    std::filesystem::remove(story.folder + "/script/main.scr");
    CapturedOutput log;
    // Calls story.play directly, because open would write main.scr again.
    const auto play = story.play();
    expectLogLines(log.text(), {end_line});
    const TraceCapture trace;
    play->draw();
    EXPECT_EQ(trace.lines(),
              (std::vector<std::string>{"font ltn8.pgf " + std::to_string(play->textFont()->char_height),
                                        "rect 0 0 480 272 0xff000000"}));
}

// Setting the same picture twice gives two foregrounds. Both stay while One waits; the Cross then
// runs bgload, which removes them, and goes on to Two.
TEST_F(PlayScript, ABackgroundLoadRemovesTheForegroundsBeforeIt) {
    story.writePicture("background", "a.png", 480, 272);
    story.writePicture("foreground", "b.png", 20, 10);
    const auto play = open("setimg b.png 0 0\nsetimg b.png 5 5\ntext One\nbgload a.png\ntext Two\n");
    EXPECT_EQ(play->foregroundImages().size(), 2u);
    pressOn(*play, pad_cross);
    EXPECT_TRUE(play->foregroundImages().empty());
    EXPECT_NE(play->backgroundImage(), nullptr);
}

TEST_F(PlayScript, TheScreenDrawsBackgroundThenForegroundsThenText) {
    story.writePicture("background", "a.png", 480, 272);
    story.writePicture("foreground", "b.png", 20, 10);
    story.writeScript("bgload a.png\nsetimg b.png 10 20\ntext Hello\n");
    CapturedOutput log;
    // A fixed font makes the width predictable: "Hello " with its trailing space is 6 characters
    // of 10 pixels, hence the 60 in the trace.
    const auto play = story.playInFont(make_fixed_font(14, 10));
    const TraceCapture trace;
    play->draw();
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"font fixed 14", "image 0 0 480 272",
                                                       "image 10 20 20 10", R"(text 10 243 60 "Hello ")"}));
}

struct PlayKeyCase {
    const char* what;
    uint32_t pressed;
    bool advances;
    bool opensMenu;
};

TEST_F(PlayScript, CrossAdvancesAndStartOpensThePauseMenu) {
    const PlayKeyCase cases[] = {
        {"Cross", pad_cross, true, false},
        {"Start", pad_start, false, true},
        {"Cross and Start in one frame", pad_cross | pad_start, true, true},
        {"buttons the reading comforts leave alone", pad_circle | pad_down | pad_left | pad_right, false,
         false},
    };
    for (const PlayKeyCase& row : cases) {
        SCOPED_TRACE(row.what);
        // A new engine and play screen for each row put One back as the waiting text. The story is
        // shared by the rows, so pauseMenusMade keeps growing and has to be compared with its
        // value before the press.
        Engine engine(story.screens);
        const auto play = open("text One\ntext Two\n", &engine);
        const size_t stackBefore = engine.stackSize();
        const int pauseMenusBefore = story.screens.pauseMenusMade;

        const std::string log = pressOn(*play, row.pressed);
        if (row.advances) {
            expectLogLines(log, {"-- Executing Command 2 of 2...", any_ticks});
        } else {
            EXPECT_EQ(log, "");
        }
        EXPECT_EQ(engine.stackSize(), stackBefore + (row.opensMenu ? 1 : 0));
        EXPECT_EQ(story.screens.pauseMenusMade, pauseMenusBefore + (row.opensMenu ? 1 : 0));
    }
}

}  // namespace
