/*
 * Drives the pause menu without a reader: a test sets the global keys or pointer for an update,
 * then compares the selection, the drawing trace, the engine's stack or the log. Drawing and
 * pointer tests give the menu no engine; the key test pushes it onto a real one, since closing and
 * resetting change the stack. Keys and pointer are global, so they are put back to rest after use,
 * or the next update would act on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/engine.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "player/pause_menu_state.h"
#include "story_folder.h"
#include "test_font.h"

namespace {

std::string textLine(int x, int y, std::string_view text) {
    return "text " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(static_cast<int>(text.size()) * test_advance) + " \"" + std::string(text) + "\"";
}

// Moves the highlight down from Continue to the entry, as the reader would.
void select(PauseMenuState& menu, int entry) {
    // The press is left set and each update moves one entry, so this counts on a menu that still
    // stands on Continue.
    for (int step = 0; step < entry; ++step) {
        keys.pressed = pad_down;
        menu.update();
    }
    keys.pressed = 0;
}

std::vector<std::string> drawnMenu(PauseMenuState& menu) {
    const TraceCapture trace;
    menu.draw();
    return trace.lines();
}

struct MenuDrawingCase {
    const char* what;
    int charHeight;
    int selected;
    std::vector<std::string> drawn;
};

TEST(PauseMenuDrawing, EntriesAreCentredOverTheDimmedScreenWithTheMarkerLeftOfTheSelection) {
    // The four lines are char_height + 10 apart and centred as a block: for 20, (272 - 4 * 30) / 2
    // = 76, then 106, 136 and 166; for 16, (272 - 4 * 26) / 2 = 84. Each label is centred on its
    // own and the marker ends where the selected label begins, so no label shifts when the
    // selection moves.
    const MenuDrawingCase cases[] = {
        {"char_height 20, Continue selected",
         20,
         0,
         {"font fixed 20", "rect 0 0 480 272 0x80000000", textLine(180, 76, "> "),
          textLine(200, 76, "Continue"), textLine(220, 106, "Save"), textLine(220, 136, "Load"),
          textLine(220, 166, "Quit")}},
        {"char_height 16, Save selected",
         16,
         1,
         {"font fixed 16", "rect 0 0 480 272 0x80000000", textLine(200, 84, "Continue"),
          textLine(200, 110, "> "), textLine(220, 110, "Save"), textLine(220, 136, "Load"),
          textLine(220, 162, "Quit")}},
    };
    for (const MenuDrawingCase& row : cases) {
        SCOPED_TRACE(row.what);
        PauseMenuState menu(nullptr, make_fixed_font(row.charHeight, test_advance));
        select(menu, row.selected);
        EXPECT_EQ(drawnMenu(menu), row.drawn);
    }
}

TEST(PauseMenuDrawing, ALabel101PixelsWideStandsAtX189) {
    PauseMenuState menu(nullptr, make_fixed_font(20, 10));
    const FontHandle font = make_fixed_font(20, 101);
    // The line is measured with the font that is set now, not with the menu's own: (480 - 101) / 2
    // is 189.5, cut to 189, and the two-character marker starts 202 further left, at -13.
    set_font(font.get());
    const TraceCapture trace;
    menu.drawMenuLine(50, true, "W");
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{R"(text -13 50 202 "> ")", R"(text 189 50 101 "W")"}));
    // The kit was given a bare pointer, so it has to let go of the font before the handle above
    // goes out of scope.
    set_font(nullptr);
}

TEST(PauseMenuDrawing, TheMenuLetsTheScreenBeneathBeDrawnButNotUpdated) {
    PauseMenuState menu(nullptr, load_font(pause_menu_font));
    EXPECT_TRUE(menu.drawBelow());
    EXPECT_FALSE(menu.updateBelow());
    EXPECT_EQ(menu.selectedEntry(), 0);
    ASSERT_NE(menu.entryFont(), nullptr);
}

// Closes and Resets both leave one state on the engine's stack; the log tells them apart, as a
// plain close writes nothing.
enum class Outcome { Stays, Closes, Resets };

struct MenuKeyCase {
    const char* what;
    int selectedBefore;
    uint32_t pressed;
    int selectedAfter;
    Outcome outcome;
};

const std::vector<std::string> reset_log = {"Resetting...", "Creating new Main Menu...",
                                            "Marking update phase for repetition..", "Done!"};

TEST(PauseMenuKeys, UpAndDownMoveTheSelectionThenStartOrCrossActs) {
    // The combined rows fix the order within one update: Up, then Down, then the action. Up and
    // Down on Continue gives 1, as Up stops at 0 first; Down and Cross on Continue acts on Save.
    // Start goes before Cross, so both on Save close the menu instead of resetting.
    const MenuKeyCase cases[] = {
        {"nothing pressed", 1, 0, 1, Outcome::Stays},
        {"Up on Continue", 0, pad_up, 0, Outcome::Stays},
        {"Down on Quit", 3, pad_down, 3, Outcome::Stays},
        {"Down from Continue", 0, pad_down, 1, Outcome::Stays},
        {"Up from Load", 2, pad_up, 1, Outcome::Stays},
        {"Up and Down on Continue", 0, pad_up | pad_down, 1, Outcome::Stays},
        {"Up and Down on Load", 2, pad_up | pad_down, 2, Outcome::Stays},
        {"other buttons", 1, pad_circle | pad_square | pad_triangle | pad_left | pad_right, 1,
         Outcome::Stays},
        {"Start on Continue", 0, pad_start, 0, Outcome::Closes},
        {"Start on Quit", 3, pad_start, 3, Outcome::Closes},
        {"Start and Cross on Save", 1, pad_start | pad_cross, 1, Outcome::Closes},
        {"Cross on Continue", 0, pad_cross, 0, Outcome::Closes},
        {"Cross on Save", 1, pad_cross, 1, Outcome::Resets},
        {"Cross on Load", 2, pad_cross, 2, Outcome::Resets},
        {"Cross on Quit", 3, pad_cross, 3, Outcome::Resets},
        {"Down and Cross on Continue acts on Save", 0, pad_down | pad_cross, 1, Outcome::Resets},
        {"Up and Cross on Save acts on Continue", 1, pad_up | pad_cross, 0, Outcome::Closes},
    };
    StoryFolder story;
    for (const MenuKeyCase& row : cases) {
        SCOPED_TRACE(row.what);
        CapturedOutput log;
        Engine engine(story.screens);
        auto owned = std::make_unique<PauseMenuState>(&engine, load_font(pause_menu_font));
        // The move below hands the menu to the engine, so a plain pointer is kept. It is read
        // after the update even when the menu has closed, which counts on the engine keeping a
        // removed state alive until then.
        PauseMenuState* menu = owned.get();
        engine.push(std::move(owned));
        select(*menu, row.selectedBefore);
        const std::string logBefore = log.text();

        keys.pressed = row.pressed;
        menu->update();
        keys.pressed = 0;

        const std::string logOfUpdate = log.text().substr(logBefore.size());
        EXPECT_EQ(menu->selectedEntry(), row.selectedAfter);
        EXPECT_EQ(engine.stackSize(), row.outcome == Outcome::Stays ? 2u : 1u);
        if (row.outcome == Outcome::Resets) {
            EXPECT_EQ(splitLines(logOfUpdate), reset_log);
        } else {
            EXPECT_EQ(logOfUpdate, "");
        }
    }
}

}  // namespace

namespace {

struct PointerCase {
    const char* what;
    bool moved;
    int32_t x;
    int32_t y;
    int selected;  // after the read, from Quit
};

// With char_height 20 the lines are at y 76, 106, 136 and 166; a row spans 5 above its line to
// 5 below the next one.
TEST(PauseMenuPointer, ThePointerHighlightsTheEntryUnderIt) {
    // With rows 30 high, Continue's runs from 71 to 100 and Quit's from 161 to 190. An x of 10 or
    // 470 still hits, so a row is far wider than its label.
    const PointerCase cases[] = {
        {"over Continue's line", true, 240, 80, 0},
        {"at the top of Continue's row", true, 10, 71, 0},
        {"just above the rows", true, 240, 70, 3},
        {"at the top of Save's row", true, 240, 101, 1},
        {"over Load's line", true, 470, 140, 2},
        {"at the bottom of Quit's row", true, 240, 190, 3},
        {"just below the rows", true, 240, 191, 3},
        {"beside the frame", true, -1, 80, 3},
        {"over Continue without moving", false, 240, 80, 3},
    };
    for (const PointerCase& row : cases) {
        SCOPED_TRACE(row.what);
        PauseMenuState menu(nullptr, make_fixed_font(20, test_advance));
        // Starting on Quit lets a hit on Continue show as a change; a fresh menu would already
        // stand there.
        select(menu, 3);
        pointer = PointerState{row.moved, row.x, row.y};
        menu.update();
        pointer = PointerState{};
        EXPECT_EQ(menu.selectedEntry(), row.selected);
    }
}

}  // namespace
