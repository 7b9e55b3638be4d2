#pragma once
// How the text box lays text out and stacks its lines, in one place for the play screen that
// draws them and for the tools that predict what it will show.

#include <string>
#include <string_view>
#include <vector>

#include "platform/kit.h"
#include "script/line_kind.h"

// Lines are cut before they reach this width, which leaves a margin right of the text.
inline constexpr int text_line_width_limit = 460;
inline constexpr int text_x = 10;
// The newest line ends here; lines that would start above text_top are not drawn.
inline constexpr int text_bottom = 262;
inline constexpr int text_top = 11;

// The lines addText appends for the text, before its gap line: words split at spaces, each
// line with one space after each word and cut before it measures text_line_width_limit in
// font. A word that alone measures that much stands on a line of its own.
std::vector<std::string> layOutText(std::string_view text, Font* font);
// The width text_width gives the text in font, whatever font is current.
int textWidthIn(Font* font, std::string_view text);
// The height a line of the kind takes in a font whose char_height is lineHeight.
int textLineHeight(LineKind kind, int lineHeight);
