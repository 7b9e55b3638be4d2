/*
 * Turns the text of a pad script into steps, one line at a time. parsePadScript splits each line
 * into words and readLine picks the command, checks its word count and appends one or two steps.
 * The helpers that read numbers and buttons throw LineFault at the first bad word, and
 * parsePadScript alone catches it, adds the line number and gives up the whole script.
 */
#include "platform/headless/pad_script.h"

#include <array>
#include <charconv>

#include "platform/kit.h"
#include "platform/line_reader.h"

namespace {

struct ButtonName {
    std::string_view name;
    uint32_t bit;
};

constexpr std::array<ButtonName, 12> button_names{{
    {"cross", pad_cross},
    {"circle", pad_circle},
    {"square", pad_square},
    {"triangle", pad_triangle},
    {"up", pad_up},
    {"down", pad_down},
    {"left", pad_left},
    {"right", pad_right},
    {"l", pad_l},
    {"r", pad_r},
    {"start", pad_start},
    {"select", pad_select},
}};

bool isBlank(char c) {
    // A carriage return counts as blank, so it never becomes part of a line's last word.
    return c == ' ' || c == '\t' || c == '\r';
}

// The words of a line, comment removed.
std::vector<std::string_view> splitWords(std::string_view line) {
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    size_t position = 0;
    while (position < line.size()) {
        while (position < line.size() && isBlank(line[position])) {
            ++position;
        }
        size_t start = position;
        while (position < line.size() && !isBlank(line[position])) {
            ++position;
        }
        // Trailing blanks leave start at the end of the line, where no word is added.
        if (position > start) {
            words.push_back(line.substr(start, position - start));
        }
    }
    return words;
}

// Thrown inside the parser only, with the fault of the line being read.
struct LineFault {
    std::string message;
};

uint64_t readFrameCount(std::string_view word) {
    uint64_t value = 0;
    const char* end = word.data() + word.size();
    auto [stop, fault] = std::from_chars(word.data(), end, value);
    // Tested first so that a number of digits beyond 64 bits gets its own message instead of being
    // called not whole.
    if (fault == std::errc::result_out_of_range) {
        throw LineFault{"frame count '" + std::string(word) + "' is too large"};
    }
    // Requiring stop to reach the end refuses '12x'. Zero is refused because a step is always seen
    // by at least one frame.
    if (fault != std::errc() || stop != end || value == 0) {
        throw LineFault{"frame count '" + std::string(word) + "' is not a whole number of at least 1"};
    }
    return value;
}

uint8_t readStickAxis(std::string_view word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [stop, fault] = std::from_chars(word.data(), end, value);
    if (fault != std::errc() || stop != end || value < -128 || value > 127) {
        throw LineFault{"stick position '" + std::string(word) + "' is not a whole number from -128 to 127"};
    }
    // Shifts the signed position to the pad's unsigned range: -128 gives 0, 0 gives the rest
    // position 128, and 127 gives 255.
    return static_cast<uint8_t>(128 + value);
}

// Combines names joined by '+': 'l+cross' gives 0x100 | 0x4000 = 0x4100. A repeated name changes
// nothing, while an empty one, as in 'cross+', is refused as unknown.
uint32_t readButtons(std::string_view word) {
    uint32_t buttons = 0;
    size_t start = 0;
    while (true) {
        size_t plus = word.find('+', start);
        std::string_view name = word.substr(start, plus == std::string_view::npos ? plus : plus - start);
        bool known = false;
        for (const ButtonName& button : button_names) {
            if (button.name == name) {
                buttons |= button.bit;
                known = true;
            }
        }
        if (!known) {
            throw LineFault{"unknown button '" + std::string(name) + "'"};
        }
        if (plus == std::string_view::npos) {
            return buttons;
        }
        start = plus + 1;
    }
}

// Must run before readLine indexes the words after the command. It reads words[0] itself, so the
// line may not be empty.
void expectWordCount(const std::vector<std::string_view>& words, size_t count, std::string_view form) {
    if (words.size() != count) {
        throw LineFault{"'" + std::string(words[0]) + "' takes the form '" + std::string(form) + "'"};
    }
}

PadStep heldButtons(uint32_t buttons, uint64_t frames) {
    PadStep step;
    step.pad.buttons = buttons;
    step.frames = frames;
    return step;
}

// Appends the steps of one line that holds at least one word.
void readLine(const std::vector<std::string_view>& words, std::vector<PadStep>& steps) {
    std::string_view command = words[0];
    if (command == "wait") {
        expectWordCount(words, 2, "wait N");
        steps.push_back(heldButtons(0, readFrameCount(words[1])));
    } else if (command == "press") {
        expectWordCount(words, 2, "press BUTTONS");
        steps.push_back(heldButtons(readButtons(words[1]), 1));
        // The released frame lets two 'press cross' lines in a row count as two presses instead of
        // one long hold.
        steps.push_back(heldButtons(0, 1));
    } else if (command == "hold") {
        expectWordCount(words, 3, "hold BUTTONS N");
        // Read before the frame count, so that a line with both wrong reports its buttons.
        uint32_t buttons = readButtons(words[1]);
        steps.push_back(heldButtons(buttons, readFrameCount(words[2])));
    } else if (command == "stick") {
        expectWordCount(words, 4, "stick X Y N");
        PadStep step;
        step.pad.stick_x = readStickAxis(words[1]);
        step.pad.stick_y = readStickAxis(words[2]);
        step.frames = readFrameCount(words[3]);
        steps.push_back(step);
    } else if (command == "home") {
        expectWordCount(words, 1, "home");
        steps.push_back(heldButtons(pad_home, 1));
    } else {
        throw LineFault{"unknown step '" + std::string(command) +
                        "' (expected wait, press, hold, stick or home)"};
    }
}

}  // namespace

PadScript parsePadScript(std::string_view text) {
    PadScript script;
    size_t lineNumber = 0;
    for (LineReader lines(text); const std::optional<std::string_view> line = lines.next();) {
        // Counted before blank and comment lines are skipped, so that the number in an error
        // matches the text.
        ++lineNumber;
        const std::vector<std::string_view> words = splitWords(*line);
        if (words.empty()) {
            continue;
        }
        try {
            readLine(words, script.steps);
        } catch (const LineFault& fault) {
            // Drops the steps of the earlier good lines, so that a faulty script is never half
            // played.
            script.steps.clear();
            script.error = "line " + std::to_string(lineNumber) + ": " + fault.message;
            return script;
        }
    }
    return script;
}
