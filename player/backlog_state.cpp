/*
 * Pages through text it only refers to: the chosen page's start is where the drawn text ends, and
 * a move looks for a page with another start.
 */
#include "player/backlog_state.h"

#include "core/engine.h"
#include "player/dimming.h"
#include "player/text_box.h"

// pageStarts must hold at least one page, since its last index is the opening page.
BacklogState::BacklogState(Engine* engine, const std::deque<TextLine>& lines,
                           const std::vector<size_t>& pageStarts, Font* font)
    : State(engine), lines(lines), pageStarts(pageStarts), font(font), page(pageStarts.size() - 1) {}

void BacklogState::update() {
    const uint32_t pressed = keys.pressed;
    if (pressed & (pad_l | pad_circle)) {
        engine->pop();
        return;
    }
    // Pages that added no text are passed over, so that each step shows more.
    if (pressed & pad_up) {
        const size_t end = pageStarts[page];
        // With starts 0, 3, 3, 5, Up from page 3 goes to 2, then past 1 to 0.
        while (page > 0 && pageStarts[page] == end) {
            --page;
        }
    }
    if (pressed & pad_down) {
        const size_t end = pageStarts[page];
        while (page + 1 < pageStarts.size() && pageStarts[page] == end) {
            ++page;
        }
        // An unchanged start means that no later page adds text.
        if (pageStarts[page] == end) {
            engine->pop();
        }
    }
}

void BacklogState::draw() {
    set_font(font);
    draw_filled_rect(0, 0, screen_width, screen_height, dimming_colour);
    drawTextLines(lines, pageStarts[page]);
}
