/*
 * Parses the storyboard subcommand's arguments and runs the drawing with them. The parser first
 * collects the raw words and option values, then checks and converts them into a request once all
 * have been read, so the order of arguments does not matter. The outcome is an action: show the
 * help, reject with a message, or run. Running turns the result into an exit status, in which a
 * caught signal counts before success or failure.
 */
#include "app/storyboard_command.h"

#include <unistd.h>

#include <iostream>
#include <optional>
#include <string_view>

#include "app/argument_reader.h"
#include "app/folder_argument.h"
#include "app/program.h"
#include "app/whole_number.h"
#include "platform/exit_signals.h"

namespace {

// "A-B", "A-" (to the end) or "A" (one page), pages counted from 1.
std::optional<PageRange> parsePageRange(std::string_view text) {
    const std::size_t dash = text.find('-');
    // Without a dash, substr takes the whole text, so "5" is read as the first page here and
    // becomes the range 5 to 5 below.
    const std::optional<uint64_t> first = parseCount(text.substr(0, dash), 1);
    if (!first) {
        return std::nullopt;
    }
    if (dash == std::string_view::npos) {
        return PageRange{*first, *first};
    }
    const std::string_view lastText = text.substr(dash + 1);
    if (lastText.empty()) {
        // "4-" has a first page and no last one; the empty last means up to the end of the novel.
        return PageRange{*first, std::nullopt};
    }
    // The first page is the lower bound for the last, so "3-7" gives 3 to 7 while "7-3" is
    // refused. Equal ends are a range of one page.
    const std::optional<uint64_t> last = parseCount(lastText, *first);
    if (!last) {
        return std::nullopt;
    }
    return PageRange{*first, *last};
}

// Holds the state of one parse: the handlers fill the fields word by word, and fillRequest turns
// them into the request. The result is built up in place, so an object is meant for a single call
// of parse.
class StoryboardParser {
public:
    explicit StoryboardParser(const std::vector<std::string>& arguments) : arguments(arguments) {}

    StoryboardCommandLine parse() {
        const std::vector<OptionSpelling> spellings = {{"--help"},
                                                       {"--handheld"},
                                                       {"--out", OptionValue::required},
                                                       {"--contact-sheet", OptionValue::required},
                                                       {"--pages", OptionValue::required}};
        // The handlers hold `this`, which is fine because readArguments calls them while parse is
        // still running.
        const ArgumentHandlers handlers{
            [this](const std::string& option, const std::string& value) { return readOption(option, value); },
            [this](const std::string& word) { return readWord(word); }};
        if (std::optional<std::string> fault = readArguments(arguments, spellings, handlers)) {
            result.error = std::move(*fault);
        }
        // Tested before the missing arguments, so --help alone is answered with the usage text and
        // not with a complaint about the folder.
        if (result.action == StoryboardAction::showHelp) {
            return result;
        }
        // A fault found while reading is kept as the message; the checks for missing parts would
        // only hide the real cause.
        if (result.error.empty()) {
            fillRequest();
        }
        if (!result.error.empty()) {
            result.action = StoryboardAction::reject;
        }
        return result;
    }

private:
    ArgumentVerdict readOption(const std::string& option, const std::string& value) {
        if (option == "--help") {
            result.action = StoryboardAction::showHelp;
            return ArgumentVerdict::stop();
        }
        if (option == "--handheld") {
            result.request.handheld = true;
            return ArgumentVerdict::readOn();
        }
        // A reference to the field the option fills, so the test for repeats and the assignment
        // are written once. --help and --handheld have returned above, which leaves
        // --contact-sheet for the last case.
        std::optional<std::string>& field = option == "--out"     ? out
                                            : option == "--pages" ? pages
                                                                  : result.request.contactSheet;
        if (field) {
            return ArgumentVerdict::reject(option + " is given more than once");
        }
        // The value is stored as text; --pages is parsed in fillRequest, after the other checks.
        field = value;
        return ArgumentVerdict::readOn();
    }

    ArgumentVerdict readWord(const std::string& word) {
        // A lone "-" is let through and taken as the folder's name; "-x" is refused.
        if (word.starts_with("-") && word.size() > 1) {
            return ArgumentVerdict::reject("unknown option '" + word + "'");
        }
        if (folder) {
            return ArgumentVerdict::reject("one NOVEL_FOLDER only, not also '" + word + "'");
        }
        folder = word;
        return ArgumentVerdict::readOn();
    }

    // Checks in a fixed order, folder, --out, sheet name, pages, and stops at the first fault, so
    // the reader is told of one thing at a time. The request is complete only if no error was set.
    void fillRequest() {
        if (!folder) {
            fail("the NOVEL_FOLDER to draw is missing");
            return;
        }
        if (!out) {
            fail("--out DIR is missing: the folder to write the storyboard into");
            return;
        }
        // The sheet is always a PNG file; a name that says otherwise would mislead.
        if (result.request.contactSheet && !result.request.contactSheet->ends_with(".png")) {
            fail("--contact-sheet needs a file name that ends in .png, not '" + *result.request.contactSheet +
                 "'");
            return;
        }
        result.request.novelFolder = withoutTrailingSlashes(*folder);
        result.request.outFolder = *out;
        if (pages) {
            const std::optional<PageRange> range = parsePageRange(*pages);
            if (!range) {
                fail("--pages needs A-B with 1 <= A <= B (or A- to the end, or A alone), not '" + *pages +
                     "'");
                return;
            }
            // Left unset when --pages is not given.
            result.request.pages = *range;
        }
    }

    // Keeps the first message if there is one already. An error set here makes parse answer
    // reject.
    void fail(std::string message) {
        if (result.error.empty()) {
            result.error = std::move(message);
        }
    }

    // A reference, not a copy: the caller's vector has to outlive the parser.
    const std::vector<std::string>& arguments;
    // Optional, so that an option not given differs from one given an empty value, and a second
    // one can be refused.
    std::optional<std::string> folder;
    std::optional<std::string> out;
    std::optional<std::string> pages;
    StoryboardCommandLine result;
};

}  // namespace

StoryboardCommandLine parseStoryboardCommandLine(const std::vector<std::string>& arguments) {
    // The parser is a temporary that lasts to the end of this statement; the result is returned by
    // value, so it does not depend on the parser.
    return StoryboardParser(arguments).parse();
}

std::string storyboardUsageText() {
    return "usage: hanashi storyboard NOVEL_FOLDER --out DIR [--pages A-B] [--contact-sheet FILE.png]\n"
           "                          [--handheld]\n"
           "  Plays the novel headless to its end and writes into DIR a picture of every page as\n"
           "  the screen shows it (page-0001.png, ...) and index.html, which shows each page with\n"
           "  the script lines that built it.\n"
           "  --out DIR                the folder to write into, made if missing; only the\n"
           "                           storyboard's own files in it are overwritten\n"
           "  --pages A-B              only pages A to B (A- to the end, A alone for one page)\n"
           "  --contact-sheet FILE.png also every page at half size, numbered, errors framed in\n"
           "                           red: FILE.png, then FILE-2.png, ... (384 pages a sheet)\n"
           "  --handheld               every page as the handheld shows it: pictures its memory\n"
           "                           refuses are absent, characters its fonts lack are not\n"
           "                           drawn, and the web page marks where it differs\n"
           "  --help                   show this text\n";
}

int runStoryboardCommand(const std::vector<std::string>& arguments) {
    const StoryboardCommandLine commandLine = parseStoryboardCommandLine(arguments);
    switch (commandLine.action) {
        case StoryboardAction::showHelp:
            std::cout << storyboardUsageText() << std::flush;
            return exit_success;
        case StoryboardAction::reject:
            std::cerr << "hanashi storyboard: " << commandLine.error << "\n"
                      << storyboardUsageText() << std::flush;
            return exit_usage;
        case StoryboardAction::run:
            break;
    }
    // Set up before the long work starts, so that an interrupt during the drawing is noted and can
    // be turned into an exit status.
    catch_exit_signals();
    // Tells the drawing whether standard error is a terminal; isatty answers 1 for one.
    const StoryboardStreams streams{std::cout, std::cerr, isatty(STDERR_FILENO) == 1};
    const bool made = makeStoryboard(commandLine.request, streams);
    // Zero means no signal came. This is asked before `made`, so an interrupted run answers by its
    // signal whatever was drawn: SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143.
    if (const int signal = exit_signal()) {
        return 128 + signal;
    }
    return made ? exit_success : exit_failure;
}
