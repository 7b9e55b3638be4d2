/*
 * Turns settings into key=value lines and back. Parsing cuts the text into lines and passes each
 * one that is neither blank nor a comment to readLine, which checks the value before storing it. A
 * single bad line rejects the whole text, while a key that is absent keeps its default.
 */
#include "platform/reader_settings.h"

#include <charconv>

namespace {

constexpr int largest_scale = 16;
constexpr int longest_auto_reading_time = 10'000;

std::optional<int> numberIn(std::string_view value, int lowest, int highest) {
    int number = 0;
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be one number: "2x" stops before the end, an empty value or one too
    // large for an int sets the fault, and 17 fails a limit of 16.
    if (fault != std::errc() || end != value.data() + value.size() || number < lowest || number > highest) {
        return std::nullopt;
    }
    return number;
}

std::optional<bool> booleanIn(std::string_view value) {
    if (value == "true") {
        return true;
    }
    if (value == "false") {
        return false;
    }
    return std::nullopt;
}

// Takes in one key=value line; false when it is not one of the settings.
bool readLine(std::string_view line, ReaderSettings& settings) {
    // Splits at the first equals sign and trims nothing, so "scale = 2" is refused for its key
    // "scale " with a space.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (key == "scale" || key == "auto_reading_time") {
        const bool isScale = key == "scale";
        const std::optional<int> number =
            isScale ? numberIn(value, 1, largest_scale) : numberIn(value, 0, longest_auto_reading_time);
        if (number) {
            (isScale ? settings.scale : settings.autoReadingTime) = *number;
        }
        return number.has_value();
    }
    if (key == "fullscreen" || key == "skip_all") {
        const std::optional<bool> flag = booleanIn(value);
        if (flag) {
            (key == "fullscreen" ? settings.fullscreen : settings.skipAll) = *flag;
        }
        return flag.has_value();
    }
    return false;
}

}  // namespace

std::optional<ReaderSettings> parseReaderSettings(std::string_view text) {
    // Starts from the defaults, which empty text returns unchanged.
    ReaderSettings settings;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is taken whole, and the text is then emptied to end the
        // loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Accepts lines that end in a carriage return and newline.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Only a # in the first column marks a comment. When a key is repeated, the later line
        // wins.
        if (!line.empty() && line.front() != '#' && !readLine(line, settings)) {
            return std::nullopt;
        }
    }
    return settings;
}

// Values are written without a range check; those within the ranges that readLine accepts are read
// back the same.
std::string formatReaderSettings(const ReaderSettings& settings) {
    auto flag = [](bool value) { return value ? "true" : "false"; };
    return "scale=" + std::to_string(settings.scale) + "\nfullscreen=" + flag(settings.fullscreen) +
           "\nauto_reading_time=" + std::to_string(settings.autoReadingTime) +
           "\nskip_all=" + flag(settings.skipAll) + "\n";
}
