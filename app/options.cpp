/*
 * Reads the arguments into a CommandLine in one pass, then checks the options against one another.
 * readArguments walks the words and calls readOption, which stores a flag itself or passes the
 * value to the method for its kind. Those methods write to result.options or, through fail, to
 * result.error. readOption hands that text back as its verdict, which ends the reading, and parse
 * turns it into the reject action. Help and version end the reading early and skip the combination
 * check.
 */
#include "app/options.h"

#include <string_view>
#include <variant>

#include "app/argument_reader.h"
#include "app/build_version.h"
#include "app/whole_number.h"

namespace {

// Reads the arguments once, filling the options and stopping at the first fault.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : arguments(arguments) {}

    CommandLine parse() {
        // Each spelling needs a branch in readOption, whose last else treats whatever is left as
        // --screenshot.
        const std::vector<OptionSpelling> spellings = {{"--help"},
                                                       {"--version"},
                                                       {"--headless"},
                                                       {"--fullscreen"},
                                                       {"--handheld"},
                                                       {"--root", OptionValue::required},
                                                       {"--input", OptionValue::required},
                                                       {"--trace", OptionValue::required},
                                                       {"--settings", OptionValue::required},
                                                       {"--frames", OptionValue::required},
                                                       {"--scale", OptionValue::required},
                                                       {"--screenshot", OptionValue::required},
                                                       {"--warp", OptionValue::required}};
        // A run takes no operands, so a plain word gets the same wording as an option the reader
        // does not know: "story" gives "unknown option 'story'".
        const ArgumentHandlers handlers{
            [this](const std::string& option, const std::string& value) { return readOption(option, value); },
            [](const std::string& word) { return ArgumentVerdict::reject("unknown option '" + word + "'"); }};
        // Faults of the reader and of readOption both come back here; for the latter this stores
        // the same text again.
        if (std::optional<std::string> fault = readArguments(arguments, spellings, handlers)) {
            result.error = std::move(*fault);
        }
        // Help or version was reached before any fault, since reading stops at the first. So
        // "--help --bogus" shows the help, and "--bogus --help" is rejected.
        if (result.action != CommandLineAction::run) {
            return result;
        }
        // This waits until all options are read, so that their order does not matter: --input may
        // stand before --headless.
        if (result.error.empty()) {
            checkCombination();
        }
        if (!result.error.empty()) {
            result.action = CommandLineAction::reject;
        }
        return result;
    }

private:
    // Called once for each option, in command-line order. The reader has already refused an
    // unknown name and an empty value where one is required.
    ArgumentVerdict readOption(const std::string& option, const std::string& value) {
        Options& options = result.options;
        if (option == "--help" || option == "--version") {
            result.action = option == "--help" ? CommandLineAction::showHelp : CommandLineAction::showVersion;
            return ArgumentVerdict::stop();
        }
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--fullscreen") {
            options.fullscreen = true;
        } else if (option == "--handheld") {
            options.handheld = true;
        } else if (option == "--root") {
            readOnce(option, value, options.root);
        } else if (option == "--input") {
            readOnce(option, value, options.input);
        } else if (option == "--trace") {
            readOnce(option, value, options.trace);
        } else if (option == "--settings") {
            readOnce(option, value, options.settings);
        } else if (option == "--warp") {
            readWarp(option, value);
        } else if (option == "--frames") {
            readFrames(option, value);
        } else if (option == "--scale") {
            readScale(option, value);
        } else {
            // Only --screenshot is left of the spellings.
            readScreenshot(option, value);
        }
        // With an empty error this verdict carries no fault, and the reader reads on. An error
        // seen here comes from this option, as an earlier one would have ended the reading.
        return ArgumentVerdict::reject(result.error);
    }

    // A filled field is the mark of an earlier use, so no separate flag is needed.
    void readOnce(const std::string& option, const std::string& value, std::optional<std::string>& field) {
        if (field) {
            fail(option + " is given more than once");
            return;
        }
        field = value;
    }

    void readWarp(const std::string& option, const std::string& text) {
        if (result.options.warp) {
            fail(option + " is given more than once");
            return;
        }
        // The result holds either the request or the text of the fault, which is passed on as it
        // stands.
        std::variant<WarpRequest, std::string> request = parseWarpValue(text);
        if (const std::string* fault = std::get_if<std::string>(&request)) {
            fail(*fault);
            return;
        }
        result.options.warp = std::get<WarpRequest>(std::move(request));
    }

    void readFrames(const std::string& option, const std::string& text) {
        if (result.options.frames) {
            fail(option + " is given more than once");
            return;
        }
        // An empty result is a refused number. It leaves frames empty, but the fault recorded
        // below rejects the whole line.
        result.options.frames = parseCount(text, 1);
        if (!result.options.frames) {
            fail(option + " needs a whole number of at least 1, not '" + text + "'");
        }
    }

    // A repeated --scale is allowed and the last one holds, unlike --frames.
    void readScale(const std::string& option, const std::string& text) {
        constexpr uint64_t largest_scale = 16;
        auto scale = parseCount(text, 1);
        // The bound is tested before the cast to int, so that a huge number is refused and not cut
        // down to a small one.
        if (!scale || *scale > largest_scale) {
            fail(option + " needs a whole number from 1 to 16, not '" + text + "'");
            return;
        }
        result.options.scale = static_cast<int>(*scale);
        // The default is 2 as well, so the number alone could not tell "--scale 2" from no
        // --scale.
        result.options.scaleGiven = true;
    }

    void readScreenshot(const std::string& option, const std::string& text) {
        auto colon = text.find(':');
        // The first colon splits the value, so "3:a:b.png" is frame 3 and file "a:b.png". In "3:"
        // the colon is at 1 and the size is 2, so the file is missing and the value is refused.
        if (colon == std::string::npos || colon + 1 == text.size()) {
            fail(option + " needs N:FILE, not '" + text + "'");
            return;
        }
        std::string_view frame = std::string_view(text).substr(0, colon);
        // The frame starts empty, which stands for the last frame, so "last" needs no further
        // step.
        ScreenshotRequest request{std::nullopt, text.substr(colon + 1)};
        if (frame != "last") {
            request.frame = parseCount(frame, 1);
            if (!request.frame) {
                fail(option + " needs a frame number of at least 1 or 'last' before ':', not '" +
                     std::string(frame) + "'");
                return;
            }
        }
        // Requests add up in command-line order, and two may name the same frame.
        result.options.screenshots.push_back(std::move(request));
    }

    // Options that only one back end understands are refused with the other, so that a
    // mistyped run is reported instead of silently doing something else.
    void checkCombination() {
        // One fault is reported at most, by the order of the tests: --input with --frames but no
        // --headless names --input alone.
        const Options& options = result.options;
        if (!options.headless) {
            if (options.input) {
                fail("--input needs --headless");
            } else if (options.frames) {
                fail("--frames needs --headless");
            } else if (!options.screenshots.empty()) {
                fail("--screenshot needs --headless");
            }
        } else if (options.fullscreen) {
            fail("--fullscreen is for the window; leave it out with --headless");
        } else if (options.scaleGiven) {
            fail("--scale is for the window; leave it out with --headless");
        }
    }

    // The first message is kept, and later ones are dropped.
    void fail(std::string message) {
        if (result.error.empty()) {
            result.error = std::move(message);
        }
    }

    // Refers to the caller's list, which must outlive the parser; parseCommandLine makes and uses
    // the parser in one expression.
    const std::vector<std::string>& arguments;
    CommandLine result;
};

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).parse();
}

// Written out by hand: a change to the spellings in parse, to the default scale or to check's and
// new's own usage has to be made here too.
std::string usageText() {
    return "usage: hanashi [options]\n"
           "       hanashi storyboard NOVEL_FOLDER --out DIR [--pages A-B] [--contact-sheet FILE.png]\n"
           "                          [--handheld]\n"
           "       hanashi publish NOVEL_FOLDER... --out DIR [--force]\n"
           "  --root DIR           folder that holds novels/ (default: the folder of the program file\n"
           "                       when it has novels/, else $XDG_DATA_HOME/hanashi)\n"
           "  --headless           no window; frames are not paced; the pad is the --input script\n"
           "  --input FILE         the pad script for --headless ('-' reads standard input)\n"
           "  --frames N           set quit after frame N (frames count from 1; --headless only)\n"
           "  --screenshot N:FILE  write the screen as it stands after frame N to FILE as PNG;\n"
           "                       repeatable; N may be 'last' (--headless only)\n"
           "  --trace FILE         write every drawing call of every frame to FILE\n"
           "  --scale N            window size as a multiple of 480 x 272 (default 2; window only)\n"
           "  --fullscreen         start full screen (window only)\n"
           "  --settings FILE      the reader's settings (default for the window:\n"
           "                       $XDG_CONFIG_HOME/hanashi/settings; --headless reads none without it)\n"
           "  --handheld           hold the run to the handheld: pictures that would not fit its\n"
           "                       memory are not shown, nor characters its fonts lack\n"
           "  --warp FILE:LINE     open the novel of the start script FILE (NOVEL_FOLDER/script/main.scr)\n"
           "                       at the page that holds LINE, as a reader arriving there sees it\n"
           "  --help               show this text\n"
           "  --version            show the version\n"
           "       hanashi check [NOVEL_FOLDER...] [--root DIR] [--format text|json] [--werror] [--quiet]\n"
           "                     [--handheld]\n"
           "       hanashi new FOLDER [TITLE]\n";
}

std::string versionText() {
    // The first part is made a std::string because two C strings cannot be joined with +.
    return std::string("hanashi ") + build_version_text;
}
