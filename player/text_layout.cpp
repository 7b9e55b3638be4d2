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
    // text_width adds up the advances of the characters, and no character spans a space, so a
    // candidate line measures the width of the line so far and that of the new word and its
    // space: each word is measured once instead of the whole line again.
    const int spaceWidth = text_width(" ");
    std::vector<std::string> lines;
    std::string line;
    int lineWidth = 0;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (word.empty()) {
            continue;
        }
        const int wordWidth = text_width(word) + spaceWidth;
        // The candidate, the line and this word, reaches the limit: the line ends before the
        // word, even where it is empty because the word alone reaches it.
        if (lineWidth + wordWidth >= text_line_width_limit) {
            lines.push_back(std::move(line));
            line.clear();
            lineWidth = 0;
        }
        line.append(word).push_back(' ');
        lineWidth += wordWidth;
    }
    lines.push_back(std::move(line));
    return lines;
}

int textWidthIn(Font* font, std::string_view text) {
    const CurrentFontScope measuringFont(font);
    return text_width(text);
}

int textLineHeight(LineKind kind, int lineHeight) {
    return kind == LineKind::Gap ? gap_height : lineHeight + line_spacing;
}
