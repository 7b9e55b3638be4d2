/*
 * Stores text as laid-out lines closed by a gap line, and draws stored lines upwards from the
 * bottom. Gaps also pass through addTextLine, so handheldMemory, when present, counts them too.
 */
#include <string>

#include "player/play_state.h"
#include "player/text_box.h"
#include "player/text_layout.h"

void PlayState::addText(std::string_view text, LineKind kind) {
    for (const std::string& line : layOutText(text, font.get())) {
        addTextLine(line, kind);
    }
    addTextLine("", LineKind::Gap);
}

void PlayState::addTextLine(std::string_view text, LineKind kind) {
    lines.push_back(TextLine{std::string(text), kind});
    if (handheldMemory) {
        handheldMemory->addTextLine(text.size());
    }
}

void PlayState::drawTextBox() {
    drawTextLines(lines, lines.size());
}

void drawTextLines(const std::deque<TextLine>& lines, size_t end) {
    const int lineHeight = current_font ? current_font->char_height : 0;
    int y = text_bottom;
    // Skips the newest lines: of 10 with end 7, drawing starts at index 6. end must not exceed the
    // size.
    for (auto line = lines.rbegin() + static_cast<std::ptrdiff_t>(lines.size() - end); line != lines.rend();
         ++line) {
        y -= textLineHeight(line->kind, lineHeight);
        if (line->kind == LineKind::Gap) {
            continue;
        }
        if (y < text_top) {
            break;
        }
        draw_text(text_x, y, line->text);
    }
}
