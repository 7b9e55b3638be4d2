/*
 * Runs a four-entry menu over the dimmed screen, steered by pointer or pad. An update lets the
 * pointer choose first, then Up and Down, and then acts on Start or Cross, so a press applies to
 * the entry chosen in that same frame. Start and Continue close the menu; the other entries reset
 * the engine, after Save or Load has called the bookmark store. Drawing and pointer hits work out
 * the rows separately and must stay in step.
 */
#include "player/pause_menu_state.h"

#include <array>
#include <utility>

#include "core/engine.h"
#include "platform/pointer.h"
#include "player/dimming.h"

namespace {

// The order here must match the entry numbers below; Quit has none, being the case that remains.
constexpr std::array<std::string_view, 4> entry_labels = {"Continue", "Save", "Load", "Quit"};
constexpr int continue_entry = 0;
constexpr int save_entry = 1;
constexpr int load_entry = 2;
constexpr int last_entry = static_cast<int>(entry_labels.size()) - 1;

constexpr int menu_area_height = 233;
constexpr int entry_spacing = 10;
constexpr std::string_view selection_marker = "> ";

int currentLineHeight() {
    return current_font ? current_font->char_height : 0;
}

}  // namespace

PauseMenuState::PauseMenuState(Engine* engine, FontHandle font, BookmarkStore* bookmarks, ReadingPlace place)
    : State(engine), font(std::move(font)), bookmarks(bookmarks), place(std::move(place)) {}

PauseMenuState::~PauseMenuState() {
    font.reset();
}

void PauseMenuState::update() {
    const uint32_t pressed = keys.pressed;
    selectEntryUnderPointer();
    if ((pressed & pad_up) && selected > 0) {
        --selected;
    }
    if ((pressed & pad_down) && selected < last_entry) {
        ++selected;
    }
    if (pressed & pad_start) {
        engine->pop();
        return;
    }
    if (pressed & pad_cross) {
        // Save, Load and Quit all go back to a fresh novel list; Load's list opens the bookmark.
        if (selected == continue_entry) {
            engine->pop();
            return;
        }
        // Without a bookmark store, Save and Load do no more than Quit.
        if (bookmarks && selected == save_entry) {
            bookmarks->save(place);
        } else if (bookmarks && selected == load_entry) {
            bookmarks->openNewestOnNextList();
        }
        engine->reset();
    }
}

void PauseMenuState::draw() {
    set_font(font.get());
    draw_filled_rect(0, 0, screen_width, screen_height, dimming_colour);
    const int32_t firstY =
        (menu_area_height - static_cast<int32_t>(entry_labels.size()) * currentLineHeight()) / 2;
    for (int index = 0; index <= last_entry; ++index) {
        drawEntry(firstY, index, entry_labels[static_cast<size_t>(index)]);
    }
}

void PauseMenuState::drawEntry(int32_t firstY, int index, std::string_view label) {
    drawMenuLine(firstY + index * (currentLineHeight() + entry_spacing), index == selected, label);
}

// The label stays centred whether selected or not; the marker stands left of it.
void PauseMenuState::drawMenuLine(int32_t y, bool isSelected, std::string_view label) {
    const int32_t x = (screen_width - text_width(label)) / 2;
    if (isSelected) {
        draw_text(x - text_width(selection_marker), y, selection_marker);
    }
    draw_text(x, y, label);
}

// An entry's row spans the whole screen width and half the spacing above and below its line.
void PauseMenuState::selectEntryUnderPointer() {
    // A pointer at rest is ignored, so that it does not undo a choice made with the pad.
    if (!pointer.moved || !font || pointer.x < 0 || pointer.x >= screen_width) {
        return;
    }
    const int32_t lineHeight = font->char_height;
    const int32_t firstY = (menu_area_height - static_cast<int32_t>(entry_labels.size()) * lineHeight) / 2;
    const int32_t rowHeight = lineHeight + entry_spacing;
    const int32_t top = firstY - entry_spacing / 2;
    // Without this test a pointer just above the rows would select the first, as division rounds
    // toward zero, and one below them would give an index past the labels.
    if (pointer.y < top || pointer.y >= top + rowHeight * static_cast<int32_t>(entry_labels.size())) {
        return;
    }
    selected = (pointer.y - top) / rowHeight;
}
