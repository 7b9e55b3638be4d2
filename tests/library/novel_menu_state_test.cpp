/*
 * Drives the novel list with simulated button presses and checks what it draws, selects and opens.
 * Drawing is compared as text: the platform layer writes a trace line per call, and a font of
 * fixed widths makes each coordinate predictable. Novels are real folders in a scratch working
 * folder, made before the menu because its constructor scans them. A recording factory takes the
 * place of the real screens and notes which novel the menu asked it to play, start or prepare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/engine.h"
#include "core/main_menu_factory.h"
#include "library/novel_menu_state.h"
#include "library/play_screen_factory.h"
#include "log_lines.h"
#include "novel_tree.h"
#include "platform/kit.h"

namespace {

// The test font: 20 pixels a line, 10 a character, so every width and offset is plain.
constexpr int test_char_height = 20;
constexpr int test_advance = 10;

std::string titleOf(int index) {
    return "Novel " + std::to_string(index);
}

// The trace lines of a box entry without thumbnail whose box has its top left corner at (10, y).
std::vector<std::string> boxEntry(int y, const std::string& title) {
    // The box is 75 high, and half of that in whole numbers is 37; taking off half the font's
    // height centres the title beside it. For y = 98 this gives 98 + 37 - 10 = 125.
    const int titleY = y + 37 - test_char_height / 2;
    const int titleWidth = static_cast<int>(title.size()) * test_advance;
    return {"rect 10 " + std::to_string(y) + " 110 " + std::to_string(y + 75) + " 0xff000000",
            "text 120 " + std::to_string(titleY) + " " + std::to_string(titleWidth) + " \"" + title + "\""};
}

// Expected lines must be given from the top slot down, in the order the menu draws them. Slots lie
// 85 pixels apart around the selected one at 98: -72, 13, 98, 183 and 268.
std::vector<std::string> entries(std::initializer_list<std::pair<int, int>> indexAndY) {
    std::vector<std::string> lines;
    for (const auto& [index, y] : indexAndY) {
        for (std::string& line : boxEntry(y, titleOf(index))) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// A screen that does nothing, standing in for the play screen and for the Engine's own menu.
class BlankState : public State {
public:
    using State::State;
    void update() override {}
    void draw() override {}
};

// Hands out blank screens and keeps the novel of each play screen asked for, and of each first
// page prepared.
class RecordingScreens : public MainMenuFactory, public PlayScreenFactory {
public:
    std::unique_ptr<State> makeMainMenu(Engine& engine) override {
        return std::make_unique<BlankState>(&engine);
    }
    std::unique_ptr<State> makePlayScreen(Engine& engine, Novel& novel) override {
        // Kept as a bare pointer and compared by address with the menu's catalogue, which owns the
        // novel, so the comparison holds only while that menu lives.
        playedNovels.push_back(&novel);
        return std::make_unique<BlankState>(&engine);
    }

    std::unique_ptr<State> makePlayScreenFromStart(Engine& engine, Novel& novel) override {
        startedNovels.push_back(&novel);
        return std::make_unique<BlankState>(&engine);
    }
    bool hasBookmark(const Novel& novel) const override { return novel.entryName() == bookmarked; }
    // The exchange empties the request as it hands it out, so a second call gives nothing.
    std::optional<std::string> takeNovelToOpen() override { return std::exchange(novelToOpen, std::nullopt); }

    void prepareFirstPage(const Novel& novel) override { preparedNovels.push_back(&novel); }

    // Compared with entryName(), the name of the novel's folder such as "n0", and not with its
    // title.
    std::string bookmarked;
    std::optional<std::string> novelToOpen;
    std::vector<const Novel*> playedNovels;
    std::vector<const Novel*> startedNovels;
    std::vector<const Novel*> preparedNovels;
};

class NovelMenu : public ::testing::Test {
protected:
    // drawn() points the trace at a stream on its own stack; clearing it here as well keeps a
    // pointer to a dead stream from reaching the next test.
    void TearDown() override { set_trace(nullptr); }

    // Novels named n0, n1, ... so that the listing gives them in index order.
    void makeNovels(int count) {
        makeFolder("novels");
        for (int index = 0; index < count; ++index) {
            // Index order relies on single digits: in a listing sorted by name, an "n10" would
            // come before "n2".
            makeNovel("n" + std::to_string(index), titleOf(index));
        }
    }

    // The screen as the Engine would make it, then drawing in the test font.
    std::unique_ptr<NovelMenuState> makeMenu(Engine* engine = nullptr) {
        CapturedOutput scanLog;
        auto menu = std::make_unique<NovelMenuState>(engine, screens);
        // This has to follow the constructor, which loads the menu's own font and makes it
        // current; set earlier, the test font would be replaced and the widths would no longer be
        // 10 a character.
        set_font(testFont.get());
        return menu;
    }

    // The drawing calls of one draw, one trace line each.
    std::vector<std::string> drawn(NovelMenuState& menu) {
        std::ostringstream trace;
        set_trace(&trace);
        menu.draw();
        set_trace(nullptr);
        return splitLines(trace.str());
    }

    // Stands for one frame with the buttons newly pressed. The word is cleared afterwards so that
    // a later plain update() does not see the same press again.
    void press(NovelMenuState& menu, uint32_t buttons) {
        keys.pressed = buttons;
        menu.update();
        keys.pressed = 0;
    }

    ScratchWorkingFolder scratch;
    RecordingScreens screens;
    FontHandle testFont = make_fixed_font(test_char_height, test_advance);
};

}  // namespace

TEST_F(NovelMenu, EmptyCatalogueShowsNoNovelsCentred) {
    auto menu = makeMenu();
    // Nine characters are 90 pixels wide, so on the 480 x 272 screen the text starts at (480 - 90)
    // / 2 = 195 and (272 - 20) / 2 = 126.
    EXPECT_EQ(drawn(*menu), (std::vector<std::string>{"text 195 126 90 \"No Novels\""}));
}

TEST_F(NovelMenu, EmptyCatalogueIgnoresEveryButton) {
    auto menu = makeMenu();
    // With no entries there is nothing to move to or open, so the index must stay at 0 and not
    // wrap to a last entry that does not exist.
    for (uint32_t button : {pad_cross, pad_up, pad_down, pad_start, pad_cross | pad_down}) {
        press(*menu, button);
        EXPECT_EQ(menu->selectedIndex(), 0u);
    }
    EXPECT_EQ(drawn(*menu), (std::vector<std::string>{"text 195 126 90 \"No Novels\""}));
}

TEST_F(NovelMenu, OneNovelDrawsOnlyTheMiddleSlotAndNeverMoves) {
    makeNovels(1);
    auto menu = makeMenu();
    EXPECT_EQ(drawn(*menu), entries({{0, 98}}));
    press(*menu, pad_up);
    EXPECT_EQ(menu->selectedIndex(), 0u);
    press(*menu, pad_down);
    EXPECT_EQ(menu->selectedIndex(), 0u);
    EXPECT_EQ(drawn(*menu), entries({{0, 98}}));
}

// Wrapping applies to the selection and not to the slots: with the first novel selected, the slot
// above it stays empty, and the second novel is not repeated there.
TEST_F(NovelMenu, TwoNovelsMoveAndWrapBothWays) {
    makeNovels(2);
    auto menu = makeMenu();
    EXPECT_EQ(drawn(*menu), entries({{0, 98}, {1, 183}}));
    press(*menu, pad_down);
    EXPECT_EQ(drawn(*menu), entries({{0, 13}, {1, 98}}));
    press(*menu, pad_down);
    EXPECT_EQ(drawn(*menu), entries({{0, 98}, {1, 183}}));
    press(*menu, pad_up);
    EXPECT_EQ(menu->selectedIndex(), 1u);
}

TEST_F(NovelMenu, TenNovelsShowFiveSlotsAroundTheSelection) {
    makeNovels(10);
    auto menu = makeMenu();
    EXPECT_EQ(drawn(*menu), entries({{0, 98}, {1, 183}, {2, 268}}));
    press(*menu, pad_down);
    press(*menu, pad_down);
    press(*menu, pad_down);
    // Novel 3 is now selected and sits at 98, with two neighbours on each side; novel 1 lands at
    // 98 - 2 * 85 = -72, where only its last three rows of pixels are on the screen.
    EXPECT_EQ(drawn(*menu), entries({{1, -72}, {2, 13}, {3, 98}, {4, 183}, {5, 268}}));
}

TEST_F(NovelMenu, TenNovelsWrapBetweenLastAndFirst) {
    makeNovels(10);
    auto menu = makeMenu();
    for (int step = 0; step < 9; ++step) {
        press(*menu, pad_down);
    }
    EXPECT_EQ(menu->selectedIndex(), 9u);
    EXPECT_EQ(drawn(*menu), entries({{7, -72}, {8, 13}, {9, 98}}));
    press(*menu, pad_down);
    EXPECT_EQ(drawn(*menu), entries({{0, 98}, {1, 183}, {2, 268}}));
    press(*menu, pad_up);
    EXPECT_EQ(menu->selectedIndex(), 9u);
}

// Up is tested before Down, so pressing both moves up only.
TEST_F(NovelMenu, UpWithDownMovesUpOnly) {
    makeNovels(3);
    auto menu = makeMenu();
    press(*menu, pad_up | pad_down);
    // From 0 among three novels, Up wraps to 2. Down alone would give 1 and both moves together 0,
    // so each outcome can be told apart.
    EXPECT_EQ(menu->selectedIndex(), 2u);
}

TEST_F(NovelMenu, OtherButtonsDoNothing) {
    makeNovels(3);
    auto menu = makeMenu();
    // Starting from the middle entry, a move either way would change the index. Cross and Square
    // are left out of the list because they open a novel.
    press(*menu, pad_down);
    for (uint32_t button :
         {pad_circle, pad_triangle, pad_left, pad_right, pad_l, pad_r, pad_start, pad_select}) {
        press(*menu, button);
        EXPECT_EQ(menu->selectedIndex(), 1u) << "button " << button;
    }
}

TEST_F(NovelMenu, ANovelSelectedAFifthOfASecondHasItsFirstPagePreparedOnce) {
    makeNovels(3);
    auto menu = makeMenu();
    const auto wait = [&](int updates) {
        for (int update = 0; update < updates; ++update) {
            menu->update();
        }
    };
    // Twelve updates are a fifth of a second at 60 a second. Stopping at 11 and then adding one
    // pins the exact update at which the preparation happens.
    wait(11);
    EXPECT_TRUE(screens.preparedNovels.empty());
    wait(1);
    ASSERT_EQ(screens.preparedNovels.size(), 1u);
    EXPECT_EQ(screens.preparedNovels[0], menu->catalogue()[0].get());
    wait(100);
    EXPECT_EQ(screens.preparedNovels.size(), 1u);
    // Passing a novel on the way to another prepares nothing.
    press(*menu, pad_down);
    // Five updates are too few for the second novel, and the next press must restart the count, so
    // only the third novel is prepared.
    wait(5);
    press(*menu, pad_down);
    wait(12);
    ASSERT_EQ(screens.preparedNovels.size(), 2u);
    EXPECT_EQ(screens.preparedNovels[1], menu->catalogue()[2].get());
}

// Only the pressed word counts: a button merely held is no press.
TEST_F(NovelMenu, HeldButtonsWithoutPressDoNothing) {
    makeNovels(3);
    auto menu = makeMenu();
    keys.held = pad_down | pad_up;
    menu->update();
    // The key state is global, so a held button left here would carry over into later tests.
    keys.held = 0;
    EXPECT_EQ(menu->selectedIndex(), 0u);
}

// The 64 x 48 picture keeps its size and is not stretched to the 100 x 75 box, yet the title stays
// where it would be beside a box.
TEST_F(NovelMenu, ThumbnailIsDrawnAtItsOwnSizeInPlaceOfTheBox) {
    makeNovels(2);
    copyFixture("thumbnail_64x48.png", "novels/n1/thumbnail.png");
    auto menu = makeMenu();
    EXPECT_EQ(drawn(*menu),
              (std::vector<std::string>{boxEntry(98, titleOf(0))[0], boxEntry(98, titleOf(0))[1],
                                        "image 10 183 64 48", boxEntry(183, titleOf(1))[1]}));
    press(*menu, pad_down);
    const std::vector<std::string> afterDown = drawn(*menu);
    ASSERT_GE(afterDown.size(), 3u);
    EXPECT_EQ(afterDown[2], "image 10 98 64 48");
}

TEST_F(NovelMenu, NovelWithoutTitleShowsAnEmptyTitle) {
    makeFolder("novels");
    writeFile("novels/untitled/info.txt", "author=Someone\n");
    auto menu = makeMenu();
    EXPECT_EQ(drawn(*menu),
              (std::vector<std::string>{"rect 10 98 110 173 0xff000000", "text 120 125 0 \"\""}));
}

TEST_F(NovelMenu, LoadsItsFontInTheScreensStyleAndMakesItCurrent) {
    CapturedOutput scanLog;
    // Built directly and not through makeMenu(), which would put the test font in place of the one
    // examined here.
    NovelMenuState menu(nullptr, screens);
    ASSERT_NE(current_font, nullptr);
    EXPECT_GT(current_font->char_height, 0);
    EXPECT_EQ(current_font->size, 1.0f);
    EXPECT_EQ(current_font->colour, 0xFFFFFFFFu);
    EXPECT_EQ(current_font->shadow, 0xFF000000u);
    EXPECT_EQ(current_font->options, 0u);
}

TEST_F(NovelMenu, DestructionDeletesThumbnailsAndTheFont) {
    makeNovels(2);
    copyFixture("thumbnail_64x48.png", "novels/n0/thumbnail.png");
    copyFixture("thumbnail_64x48.png", "novels/n1/thumbnail.png");
    // Counted first so that images alive for other reasons do not matter; only the menu's two
    // thumbnails may make a difference.
    const int imagesBefore = live_image_count();
    {
        CapturedOutput scanLog;
        NovelMenuState menu(nullptr, screens);
        menu.draw();
        EXPECT_EQ(live_image_count(), imagesBefore + 2);
    }
    EXPECT_EQ(live_image_count(), imagesBefore);
    // The menu's own font was still the current one, so deleting it must also clear the global
    // pointer, which would otherwise dangle.
    EXPECT_EQ(current_font, nullptr);
}

class NovelMenuWithEngine : public NovelMenu {
protected:
    void SetUp() override {
        makeNovels(3);
        // The engine keeps to the fixture's screens, a member of the base class, which is
        // destroyed after it. The novels come first so that they are there for a menu made later.
        engine = std::make_unique<Engine>(screens);
    }

    std::unique_ptr<Engine> engine;
};

// Cross is tested first, so Cross with Down starts the selected novel and does not move.
TEST_F(NovelMenuWithEngine, CrossWithDownStartsTheSelectedNovelOnly) {
    auto menu = makeMenu(engine.get());
    press(*menu, pad_down);
    // Measured just before the press, so the test depends only on the growth and not on what the
    // engine holds from the start.
    const size_t stackBefore = engine->stackSize();
    press(*menu, pad_cross | pad_down);
    EXPECT_EQ(engine->stackSize(), stackBefore + 1);
    // Had Down been handled in the same update, the index would have become 2.
    EXPECT_EQ(menu->selectedIndex(), 1u);
    EXPECT_EQ(screens.playedNovels, (std::vector<const Novel*>{menu->catalogue()[1].get()}));
}

TEST_F(NovelMenuWithEngine, UpAndDownPushNothing) {
    auto menu = makeMenu(engine.get());
    const size_t stackBefore = engine->stackSize();
    press(*menu, pad_up);
    press(*menu, pad_down);
    EXPECT_EQ(engine->stackSize(), stackBefore);
    EXPECT_TRUE(screens.playedNovels.empty());
}

// Square starts the selected novel from its beginning, whatever its bookmark; Cross resumes it.
TEST_F(NovelMenuWithEngine, SquareStartsTheSelectedNovelFromItsBeginning) {
    auto menu = makeMenu(engine.get());
    press(*menu, pad_down);
    // Down is pressed along with Square to check that starting a novel also ends the handling of
    // that update: the index stays at 1.
    press(*menu, pad_square | pad_down);
    EXPECT_EQ(menu->selectedIndex(), 1u);
    EXPECT_EQ(screens.startedNovels, (std::vector<const Novel*>{menu->catalogue()[1].get()}));
    EXPECT_TRUE(screens.playedNovels.empty());
}

TEST_F(NovelMenuWithEngine, ANovelToOpenIsOpenedAtTheFirstUpdateOnly) {
    screens.novelToOpen = "n2";
    auto menu = makeMenu(engine.get());
    const size_t stackBefore = engine->stackSize();
    menu->update();
    EXPECT_EQ(engine->stackSize(), stackBefore + 1);
    EXPECT_EQ(menu->selectedIndex(), 2u) << "the list stands at it when the reader comes back";
    EXPECT_EQ(screens.playedNovels, (std::vector<const Novel*>{menu->catalogue()[2].get()}));
    // The request has been used up by now. If it were not, returning from the novel would open it
    // again at once.
    menu->update();
    EXPECT_EQ(screens.playedNovels.size(), 1u);
}

TEST_F(NovelMenuWithEngine, ANovelToOpenThatIsNotListedLeavesTheList) {
    screens.novelToOpen = "gone";
    auto menu = makeMenu(engine.get());
    const size_t stackBefore = engine->stackSize();
    // A name that matches no entry must neither push a screen nor fall back to opening the
    // selected novel.
    menu->update();
    EXPECT_EQ(engine->stackSize(), stackBefore);
    EXPECT_TRUE(screens.playedNovels.empty());
}

// The mark is drawn only for a novel with a bookmark, so a list without any draws as before.
TEST_F(NovelMenu, ANovelWithABookmarkIsMarkedInItsBox) {
    makeNovels(2);
    auto menu = makeMenu();
    // The mark is a square of 8 pixels, set 4 in from the right and top edges of the box that
    // spans 10 to 110 across and starts at 98.
    const std::string mark = "rect 98 102 106 110 0xff00c8ff";
    const std::vector<std::string> unmarked = drawn(*menu);
    EXPECT_EQ(std::count(unmarked.begin(), unmarked.end(), mark), 0);
    // Changed after the menu was made: the bookmark is asked for when drawing, so a mark can
    // appear without building the list again.
    screens.bookmarked = "n0";
    std::vector<std::string> marked = drawn(*menu);
    EXPECT_EQ(std::count(marked.begin(), marked.end(), mark), 1);
    marked.erase(std::find(marked.begin(), marked.end(), mark));
    EXPECT_EQ(marked, unmarked) << "the mark is all that differs";
}

// A tool that opens one novel wherever it lies gives the screen its catalogue: novels/ is not
// scanned, and the novel given is the one listed.
TEST_F(NovelMenu, AGivenCatalogueIsListedInsteadOfNovels) {
    makeNovels(2);
    // The name is taken relative to novels/, so ".." puts this folder beside it, where a scan of
    // novels/ would not find it.
    makeNovel("../elsewhere", "Elsewhere");
    NovelList catalogue;
    catalogue.push_back(std::make_unique<Novel>("elsewhere"));
    // The capture must begin before the constructor runs, because the empty log is the evidence
    // that no scan took place.
    CapturedOutput log;
    NovelMenuState menu(nullptr, screens, std::move(catalogue));
    EXPECT_EQ(log.text(), "");
    ASSERT_EQ(menu.catalogue().size(), 1u);
    EXPECT_EQ(menu.catalogue().front()->info["title"], "Elsewhere");
    set_font(testFont.get());
    EXPECT_EQ(drawn(menu), boxEntry(98, "Elsewhere"));
}
