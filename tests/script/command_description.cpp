/*
 * Turns a parsed command into one line of text, so that tests can compare commands as strings.
 * describe tries the command types in turn and passes their strings through quotedBytes, which
 * makes control characters visible.
 */
#include "command_description.h"

#include <cstdio>
#include <string_view>

#include "script/commands.h"

namespace {

// A newline becomes \x0A, for example. Quotes, backslashes and bytes from 0x80 up stay as they
// are; without the cast to unsigned char, the latter could be negative and be escaped as well.
std::string quotedBytes(std::string_view bytes) {
    std::string result = "\"";
    for (const char byte : bytes) {
        if (byte == '\r') {
            result += "\\r";
        } else if (byte == '\t') {
            result += "\\t";
        } else if (static_cast<unsigned char>(byte) < 0x20) {
            // Room for the backslash, the x, two hex digits and the closing null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(byte));
            result += escaped;
        } else {
            result += byte;
        }
    }
    return result + "\"";
}

}  // namespace

std::string describe(const Command& command) {
    if (const auto* text = dynamic_cast<const TextCommand*>(&command)) {
        return "Text " + quotedBytes(text->text) + (text->autoAdvance ? " goes on" : " waits");
    }
    if (dynamic_cast<const ClearTextCommand*>(&command) != nullptr) {
        return "ClearText";
    }
    if (const auto* background = dynamic_cast<const BgLoadCommand*>(&command)) {
        return "BgLoad " + quotedBytes(background->fileName);
    }
    if (const auto* image = dynamic_cast<const SetImgCommand*>(&command)) {
        return "SetImg " + quotedBytes(image->fileName) + " " + std::to_string(image->x) + " " +
               std::to_string(image->y);
    }
    if (const auto* unrecognized = dynamic_cast<const UnrecognizedCommand*>(&command)) {
        return "Unrecognized " + quotedBytes(unrecognized->line);
    }
    if (dynamic_cast<const NoOpCommand*>(&command) != nullptr) {
        return "NoOp";
    }
    // Reached by a command type that has no branch above; a new type needs its own branch to be
    // told apart.
    return "unknown command";
}
