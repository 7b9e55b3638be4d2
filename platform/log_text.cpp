#include "platform/log_text.h"

std::string hex_escape(unsigned char byte) {
    constexpr char hex_digits[] = "0123456789ABCDEF";
    return {'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 0xF]};
}

std::string log_text(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x20 || value == 0x7f) {
            text += hex_escape(value);
        } else {
            text += byte;
        }
    }
    return text;
}
