/*
 * Runs the catalogue screen: update turns the pad's presses into a new selection or a pushed play
 * screen, and draw paints the strip around that selection. Both work from one index into the novel
 * list, which stays valid because the list is filled at construction and an empty list ends update
 * at once. A counter of quiet updates decides when the selected novel's first page is prepared.
 */
#include "library/novel_menu_state.h"

#include <utility>

#include "core/engine.h"
#include "library/selection_layout.h"

namespace {

constexpr const char* empty_catalogue_text = "No Novels";

using selection_layout::entries_beside_selected;
using selection_layout::entry_spacing;
using selection_layout::entry_x;
using selection_layout::selected_entry_y;
using selection_layout::title_offset_x;

constexpr int box_width = 100;
constexpr int box_height = 75;
constexpr uint32_t box_colour = 0xFF000000;
// Half of the box height, 75 / 2, rounded down.
constexpr int box_middle_row = 37;

// A novel with a bookmark shows a small gold square in its box's top right corner.
constexpr int bookmark_mark_size = 8;
// For a box at x 10 the mark spans x 98 to 106, which leaves 4 pixels to the box's right edge at
// 110.
constexpr int bookmark_mark_inset = 4;
constexpr uint32_t bookmark_mark_colour = 0xFF00C8FF;

// A reader moving through the list passes novels in a few frames each, and Down held repeats
// every 10; a novel that stays selected for 12 (a fifth of a second) is likely to be opened, and
// its first page is decoded meanwhile.
constexpr int updates_before_first_page = 12;

NovelList scannedNovels() {
    NovelList novels;
    scanNovels(novels);
    return novels;
}

}  // namespace

NovelMenuState::NovelMenuState(Engine* engine, PlayScreenFactory& playScreens)
    : NovelMenuState(engine, playScreens, scannedNovels()) {}

NovelMenuState::NovelMenuState(Engine* engine, PlayScreenFactory& playScreens, NovelList catalogue)
    : State(engine), playScreens(playScreens), novels(std::move(catalogue)) {
    loadFont();
}

NovelMenuState::~NovelMenuState() {
    // The novels go first, front to back, and the font after them.
    while (!novels.empty()) {
        // Popping one by one fixes the order of destruction, which the container's own destructor
        // does not promise.
        novels.pop_front();
    }
    font.reset();
}

void NovelMenuState::loadFont() {
    font = load_font(selection_screen_font);
    set_font_style(font.get(), 1.0f, 0xFFFFFFFF, 0xFF000000, 0);
    // Makes the font current, which draw and drawNovel rely on when they take the line height from
    // current_font.
    set_font(font.get());
}

// At most one screen is pushed per update, since each branch that opens a novel returns. Those
// returns also skip the counter.
void NovelMenuState::update() {
    if (novels.empty()) {
        return;
    }
    if (openAskedNovel()) {
        return;
    }
    const uint32_t pressed = keys.pressed;
    // This test comes before the plain Cross branch, or a click on a neighbour would open the
    // novel selected until then.
    if ((pressed & pad_cross) && selectClickedNovel()) {
        updatesSelected = 0;
        return;
    }
    if (pressed & pad_cross) {
        engine->push(playScreens.makePlayScreen(*engine, *novels[selected]));
        return;
    }
    if (pressed & pad_square) {
        engine->push(playScreens.makePlayScreenFromStart(*engine, *novels[selected]));
        return;
    }
    if (pressed & (pad_up | pad_down)) {
        // The selection wraps: with three novels, Up at 0 goes to 2 and Down at 2 goes to 0. Up
        // wins if both are pressed.
        selected = (pressed & pad_up) ? (selected == 0 ? novels.size() - 1 : selected - 1)
                                      : (selected + 1 == novels.size() ? 0 : selected + 1);
        // The count starts again even when a list of one novel wraps onto itself, so its page is
        // prepared once more.
        updatesSelected = 0;
    } else if (updatesSelected < updates_before_first_page &&
               ++updatesSelected == updates_before_first_page) {
        // Reached once per count: the counter stops at 12, and the first half of the condition
        // then fails until a reset.
        playScreens.prepareFirstPage(*novels[selected]);
    }
}

bool NovelMenuState::openAskedNovel() {
    if (askedForNovelToOpen) {
        return false;
    }
    // Set before the factory is asked, so a name that matches no novel is not asked for again
    // either.
    askedForNovelToOpen = true;
    const std::optional<std::string> name = playScreens.takeNovelToOpen();
    // An absent name ends the loop before its first pass; of equal entry names the first is
    // opened.
    for (size_t index = 0; name && index < novels.size(); ++index) {
        if (novels[index]->entryName() == *name) {
            selected = index;
            engine->push(playScreens.makePlayScreen(*engine, *novels[index]));
            return true;
        }
    }
    return false;
}

void NovelMenuState::draw() {
    const int lineHeight = current_font ? current_font->char_height : 0;
    if (novels.empty()) {
        const int width = text_width(empty_catalogue_text);
        draw_text((screen_width - width) / 2, (screen_height - lineHeight) / 2, empty_catalogue_text);
        return;
    }
    for (int offset = -entries_beside_selected; offset <= entries_beside_selected; ++offset) {
        const long index = static_cast<long>(selected) + offset;
        // The strip does not wrap as the selection does: with the first novel selected, the two
        // slots above it stay empty.
        if (index < 0 || index >= static_cast<long>(novels.size())) {
            continue;
        }
        const int y = selected_entry_y + offset * entry_spacing;
        drawNovel(entry_x, y, novels[index].get(), offset == 0);
    }
}

// Every entry is drawn alike: the middle slot alone marks the selection.
void NovelMenuState::drawNovel(int x, int y, Novel* novel, [[maybe_unused]] bool isSelected) {
    if (!novel) {
        return;
    }
    // Loading happens here, so only novels that come into a drawn slot have their thumbnails
    // decoded by this screen.
    if (Image* thumbnail = novel->getThumbnail()) {
        thumbnail->x = x;
        thumbnail->y = y;
        draw_image(thumbnail);
    } else {
        draw_filled_rect(x, y, x + box_width, y + box_height, box_colour);
    }
    if (playScreens.hasBookmark(*novel)) {
        draw_filled_rect(x + box_width - bookmark_mark_inset - bookmark_mark_size, y + bookmark_mark_inset,
                         x + box_width - bookmark_mark_inset, y + bookmark_mark_inset + bookmark_mark_size,
                         bookmark_mark_colour);
    }
    const int lineHeight = current_font ? current_font->char_height : 0;
    // Centres the title on the box: at y 98 with a line height of 18 it is drawn at 98 + 37 - 9 =
    // 126. A novel without a title gains an empty entry in info, which is why novel cannot be
    // const here.
    draw_text(x + title_offset_x, y + box_middle_row - lineHeight / 2, novel->info["title"]);
}
