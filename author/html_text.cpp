#include "author/html_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/font/utf8_reader.h"

namespace {

// The picture of a control character lies at this base plus its code: a line feed, 0x0A, becomes
// &#x240A;. Delete lies outside that row and has its own constant.
constexpr char32_t control_pictures = 0x2400;
constexpr char32_t delete_character = 0x7F;
constexpr char32_t delete_picture = 0x2421;
// HTML reads the references of U+0080 to U+009F as Windows-1252 characters, and these controls
// draw nothing on the screen: they show as the replacement character.
constexpr char32_t last_c1_control = 0x9F;
constexpr char32_t replacement_character = 0xFFFD;

void appendReference(std::string& html, char32_t character) {
    // Eight hex digits, the most a 32-bit value needs, make 12 characters and the null, so 16
    // bytes are enough.
    char reference[16];
    std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<uint32_t>(character));
    html += reference;
}

}  // namespace

std::string htmlText(std::string_view bytes) {
    std::string html;
    html.reserve(bytes.size());
    for (std::size_t position = 0; position < bytes.size();) {
        const char32_t character = read_character(bytes, position);
        switch (character) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '"':
                html += "&quot;";
                break;
            // Kept as it is; the test for control characters below would turn it into a picture.
            case '\t':
                html += '\t';
                break;
            default:
                if (character < 0x20) {
                    appendReference(html, control_pictures + character);
                } else if (character == delete_character) {
                    appendReference(html, delete_picture);
                } else if (character < 0x80) {
                    html += static_cast<char>(character);
                } else if (character <= last_c1_control) {
                    appendReference(html, replacement_character);
                } else {
                    appendReference(html, character);
                }
        }
    }
    return html;
}
