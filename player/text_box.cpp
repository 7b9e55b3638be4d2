#include <string>

#include "player/play_state.h"

namespace {

// Lines are cut before they reach this width, which leaves a margin right of the text.
constexpr int line_width_limit = 460;
constexpr int text_x = 10;
constexpr int text_bottom = 262;
constexpr int gap_height = 3;
constexpr int line_spacing = 2;
// Lines that would start above this y are not drawn.
constexpr int text_top = 11;

// Makes a font current for as long as it lives, then brings back the one before. The kit's
// variable is set directly, since measuring is no drawing call and leaves no trace.
class CurrentFontScope {
public:
    explicit CurrentFontScope(Font* font) : previous(current_font) { current_font = font; }
    ~CurrentFontScope() { current_font = previous; }
    CurrentFontScope(const CurrentFontScope&) = delete;
    CurrentFontScope& operator=(const CurrentFontScope&) = delete;

private:
    Font* previous;
};

}  // namespace

void PlayState::addText(std::string_view text, LineKind kind) {
    // Lines are measured in the font they are drawn in, whatever screen set the current font.
    const CurrentFontScope measuringFont(font.get());
    std::string current;
    std::string candidate;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (word.empty()) {
            continue;
        }
        candidate.append(word).push_back(' ');
        if (text_width(candidate) >= line_width_limit) {
            addTextLine(current, kind);
            candidate.assign(word).push_back(' ');
        }
        current = candidate;
    }
    addTextLine(current, kind);
    addTextLine("", LineKind::Gap);
}

void PlayState::addTextLine(std::string_view text, LineKind kind) {
    lines.push_back(TextLine{std::string(text), kind});
}

void PlayState::drawTextBox() {
    const int lineHeight = current_font ? current_font->char_height : 0;
    int y = text_bottom;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->kind == LineKind::Gap) {
            y -= gap_height;
            continue;
        }
        y -= lineHeight + line_spacing;
        if (y < text_top) {
            break;
        }
        draw_text(text_x, y, line->text);
    }
}
