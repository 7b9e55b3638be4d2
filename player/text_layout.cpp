#include "player/text_layout.h"

namespace {

constexpr int gap_height = 3;
constexpr int line_spacing = 2;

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

std::vector<std::string> layOutText(std::string_view text, Font* font) {
    // Lines are measured in the font they are drawn in, whatever screen set the current font.
    const CurrentFontScope measuringFont(font);
    std::vector<std::string> lines;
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
        if (text_width(candidate) >= text_line_width_limit) {
            lines.push_back(std::move(current));
            candidate.assign(word).push_back(' ');
        }
        current = candidate;
    }
    lines.push_back(std::move(current));
    return lines;
}

int textWidthIn(Font* font, std::string_view text) {
    const CurrentFontScope measuringFont(font);
    return text_width(text);
}

int textLineHeight(LineKind kind, int lineHeight) {
    return kind == LineKind::Gap ? gap_height : lineHeight + line_spacing;
}
