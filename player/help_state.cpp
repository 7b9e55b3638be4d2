/*
 * Shows a fixed table of buttons and meanings in two columns, and closes at the first button
 * pressed.
 */
#include "player/help_state.h"

#include <array>
#include <utility>

#include "core/engine.h"
#include "player/dimming.h"

namespace {

struct HelpLine {
    std::string_view button;
    std::string_view meaning;
};

constexpr std::array<HelpLine, 7> help_lines = {{
    {"Cross", "read on"},
    {"Start", "pause menu"},
    {"L, Up", "earlier text"},
    {"Triangle", "auto-advance on and off"},
    {"Square", "hide the text"},
    {"Select", "this help"},
    {"Circle, L", "close the earlier text"},
}};

constexpr int button_x = 70;
constexpr int meaning_x = 190;
constexpr int line_spacing = 6;

}  // namespace

HelpState::HelpState(Engine* engine, FontHandle font) : State(engine), font(std::move(font)) {}

void HelpState::update() {
    if (keys.pressed) {
        engine->pop();
    }
}

void HelpState::draw() {
    set_font(font.get());
    draw_filled_rect(0, 0, screen_width, screen_height, dimming_colour);
    // Without a font the lines still stand 6 apart.
    const int lineHeight = (current_font ? current_font->char_height : 0) + line_spacing;
    int y = (screen_height - static_cast<int>(help_lines.size()) * lineHeight) / 2;
    for (const HelpLine& line : help_lines) {
        draw_text(button_x, y, line.button);
        draw_text(meaning_x, y, line.meaning);
        y += lineHeight;
    }
}
