/*
 * Follows a novel's script command by command as the player would run it, but adds up memory, text
 * lines and work instead of drawing. For each command beginCommand must come first, since it sets
 * the line that later findings name; the calls for text and pictures then add to the current page,
 * and endPage judges the page, records its figures and clears them. Pictures are probed once per
 * name and then loaded into a model of the handheld's memory. The scaling factors left by the last
 * background carry over to the characters after it, so commands must arrive in script order.
 * Findings go into the report as they are found.
 */
#include "author/check/check_stage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "author/check/suggestion.h"
#include "author/check/text_rules.h"
#include "author/file_names.h"
#include "platform/console.h"
#include "platform/font/system_fonts.h"
#include "platform/log_text.h"
#include "platform/reader_settings.h"
#include "player/text_layout.h"
#include "script/commands.h"
#include "script/line_parser.h"
#include "script/number_parser.h"
#include "script/picture_sizing.h"
#include "script/space_tokens.h"

namespace {

// scale_image_copy makes no copy larger than this on a side.
constexpr int largest_scaled_side = 4096;
// Counted in bytes of the script, not in characters.
constexpr std::size_t longest_word_shown = 24;

// "bgload room.png", as messages name a command.
std::string commandText(std::string_view keyword, std::string_view fileName) {
    return std::string(keyword) + " " + log_text(fileName);
}

// The text is cut before log_text sees it, so the limit applies to the script's own bytes. A word
// of 30 bytes shows its first 24 followed by three dots inside the closing quote; one of exactly
// 24 shows whole.
std::string quoted(std::string_view text) {
    std::string shown = log_text(text.substr(0, longest_word_shown));
    return "\"" + shown + (text.size() > longest_word_shown ? "...\"" : "\"");
}

// Whether a position is written as a whole number: a sign, then digits only.
bool isWholeNumber(std::string_view token) {
    if (token.starts_with('+') || token.starts_with('-')) {
        token.remove_prefix(1);
    }
    // The empty test catches a sign with nothing after it. So "-12" and "+5" pass, while "-",
    // "1.5" and "12px" do not.
    return !token.empty() && token.find_first_not_of("0123456789") == std::string_view::npos;
}

// "120 ms", "1.4 s": a time as the handheld's findings give it.
std::string secondsText(double seconds) {
    // 0.12 gives "120 ms" and 1.4 gives "1.4 s". The unit is chosen before rounding, so 0.9996
    // reads "1000 ms".
    char text[32];
    if (seconds < 1) {
        std::snprintf(text, sizeof text, "%.0f ms", seconds * 1000);
    } else {
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    }
    return text;
}

// A page whose commands take longer back to back is one a reader turning quickly waits for.
constexpr double longest_page_seconds = 1;

}  // namespace

CheckStage::CheckStage(NovelReport& report, const CheckSettings& settings, HandheldMemory& memory)
    : report(report), settings(settings), memory(memory), pagePeak(memory.pagePeak()) {}

// A command's work is known only once the next command begins or the page ends, so each call first
// settles the command before it. That has to happen before line and commandStartInstructions are
// overwritten, because noteCommandWork reads both.
void CheckStage::beginCommand(const Command& next, int number, std::string_view text) {
    // After endPage the flag is false: the last command of the old page has been settled there and
    // must not be measured against the new page's emptied work.
    if (command != nullptr && pageHasCommand) {
        noteCommandWork();
    }
    command = &next;
    line = number;
    // Taken before the command is counted, so that the cost of the command itself falls into its
    // own share.
    commandStartInstructions = handheldInstructions(pageWork);
    ++pageWork.commands;
    lineText = text;
    // Holds for one command only: checkLineForm may set it, and loadBackground and addForeground
    // read it.
    noFileName = false;
    // A page's line is that of its first command, never a comment before it.
    if (!pageHasCommand && dynamic_cast<const NoOpCommand*>(command) == nullptr) {
        pageFirstLine = number;
        pageHasCommand = true;
    }
    checkLineForm();
}

// Files a finding under the line of the current command. Findings about another line, such as the
// heaviest one of a page, are pushed into the report directly.
void CheckStage::add(Severity severity, const std::string& rule, const std::string& message, int column,
                     std::string fix) {
    report.findings.push_back(
        {report.folder + "/script/main.scr", line, severity, rule, message, column, std::move(fix)});
}

// Columns count from 1. A part that points into the line is placed by its address, which keeps
// repeated words apart: in "setimg a.png 5x 5x" the second "5x" is at column 17, where a search
// would give 14. Other text is searched for, and gives column 1 when it is not found.
int CheckStage::columnOf(std::string_view part) const {
    const bool inside = part.data() >= lineText.data() && part.data() <= lineText.data() + lineText.size();
    const std::size_t found = inside ? part.data() - lineText.data() : lineText.find(part);
    return found == std::string_view::npos ? 1 : static_cast<int>(found) + 1;
}

void CheckStage::checkLineForm() {
    // An unrecognized line is reported by addText, when its text arrives.
    if (isNoOpLine(lineText) || dynamic_cast<const UnrecognizedCommand*>(command) != nullptr) {
        return;
    }
    if (lineText.front() == ' ' || lineText.front() == '\t') {
        checkIndentedLine();
        return;
    }
    const ScriptLineParts parts = splitScriptLine(lineText);
    // A line without a separator is both word and argument.
    const bool bare = parts.argument.data() == parts.word.data();
    if (dynamic_cast<const TextCommand*>(command) != nullptr) {
        // Here "text" alone on a line is bare. Either way the check of text ends here, since
        // everything after the word is the text and no argument can be extra.
        if (bare) {
            add(Severity::warning, "bare-text",
                "text with no text shows the word " + quoted(parts.word) + " as the page's text", 1,
                "write the text after the command: " + std::string(parts.word) + " Hello");
        }
        return;
    }
    const bool background = dynamic_cast<const BgLoadCommand*>(command) != nullptr;
    const bool character = dynamic_cast<const SetImgCommand*>(command) != nullptr;
    if (background || character) {
        std::string_view rest = parts.argument;
        // Catches both a lone "bgload" and one followed by a separator but no name. The token is
        // taken from a copy, so parts.argument is still whole for the message.
        if (bare || takeSpaceToken(rest).empty()) {
            // Keeps the load that follows from reporting the same line a second time as a missing
            // picture.
            noFileName = true;
            const std::string keyword = background ? "bgload" : "setimg";
            add(Severity::error, "no-file-name",
                keyword + " needs a file name: the player looks for a picture named " +
                    quoted(bare ? parts.word : parts.argument) + " and shows nothing",
                1,
                "write the picture's name after it: " + keyword +
                    (background ? " room.png" : " girl.png 0 0"));
            return;
        }
    }
    if (!bare && (background || character || dynamic_cast<const ClearTextCommand*>(command) != nullptr)) {
        // The number is how many arguments the command takes: the name for bgload, name, x and y
        // for setimg, none for clearing the text.
        checkExtraArguments(parts.argument, background ? 1 : character ? 3 : 0);
    }
}

void CheckStage::checkIndentedLine() {
    // The empty word before the blank selects text, which shows the rest of the line.
    const std::string_view shown = lineText.substr(1);
    std::string_view rest = shown;
    const std::string_view word = takeSpaceToken(rest);
    // The word counts as a command only if the closest command word is the word itself. For "
    // bgload room.png" the advice then names bgload; a mere near miss gets the general advice.
    const bool commandWord = !word.empty() && closeCommandWord(word) == word;
    add(Severity::warning, "indented",
        "an indented line is text: the player shows " + quoted(shown) + " as the page's text", 1,
        "remove the blanks at the start of the line" +
            (commandWord ? " to make it a " + std::string(word) + " command" : std::string()));
}

// Drops the arguments the command takes and reports everything from the next token to the end of
// the line. In "setimg girl.png 0 0 left fast" three tokens are skipped and "left fast" is
// reported at column 21.
void CheckStage::checkExtraArguments(std::string_view argument, std::size_t arguments) {
    for (std::size_t skipped = 0; skipped < arguments; ++skipped) {
        takeSpaceToken(argument);
    }
    const std::string_view extra = takeSpaceToken(argument);
    if (!extra.empty()) {
        // The length is a difference of addresses, so the argument passed in must be a view into
        // lineText, not a copy.
        const std::string_view ignored(extra.data(), lineText.data() + lineText.size() - extra.data());
        add(Severity::warning, "extra-arguments",
            "extra arguments are ignored: the player does nothing with " + quoted(ignored), columnOf(extra),
            "remove them");
    }
}

// Call this after each step that may take memory, while line still names the command behind it.
// The comparison is strict, so the first line to reach a peak keeps it when a later one only
// equals it. Main and video memory are followed apart and may peak on different lines.
void CheckStage::notePeaks() {
    const MemoryFigures peak = memory.pagePeak();
    if (peak.main > pagePeak.main) {
        mainPeakLine = line;
    }
    if (peak.video > pagePeak.video) {
        videoPeakLine = line;
    }
    pagePeak = peak;
}

// The difference since beginCommand is the work of this command alone. On a tie the earlier line
// stays the heaviest.
void CheckStage::noteCommandWork() {
    const double spent = handheldInstructions(pageWork) - commandStartInstructions;
    if (spent > heaviestInstructions) {
        heaviestInstructions = spent;
        heaviestLine = line;
    }
}

// Splits the page's time into what the look-ahead can do beforehand and what remains at the turn.
// It reads the heaviest line and the text of the page before, so endPage must call it before
// resetting them.
void CheckStage::checkPageTime(PageFigures& page) {
    // The look-ahead decodes and scales the page's pictures while the page before is read, in
    // the time its frames leave the CPU; the rest of the page's work waits for its turn.
    HandheldWork pictures = pageWork;
    // With commands and text set to zero, the copy holds the picture work alone.
    pictures.commands = 0;
    pictures.textBytes = 0;
    // The time scales with the bytes of text on the page before: at a setting of 50 milliseconds a
    // byte, 200 bytes would give 10 seconds.
    const double readingSeconds =
        static_cast<double>(textBytesBefore) * ReaderSettings{}.autoReadingTime / 1000.0;
    // The look-ahead can save no more than the pictures cost and no more than the reading leaves
    // idle. If the pictures take 0.8 s and the idle time is 0.5 s, 0.5 s is saved, and a page of
    // 0.9 s still needs 0.4 s at the turn.
    const double ahead = std::min(handheldSeconds(pictures), readingSeconds * handheldIdleShare());
    page.secondsAtTurn = page.handheldSeconds - ahead;
    const std::string file = report.folder + "/script/main.scr";
    const std::string commands = "page " + std::to_string(page.number) + "'s commands take " +
                                 secondsText(page.handheldSeconds) + " on the handheld";
    const std::string atLine = " (" + secondsText(handheldSeconds(heaviestInstructions)) + " at this line)";
    // A page gets one of the two findings at most. Over a second in total it is slow-page, even
    // where the look-ahead would hide much of it; only shorter pages are tested for what is left
    // at the turn.
    if (page.handheldSeconds > longest_page_seconds) {
        report.findings.push_back(
            {file, heaviestLine, Severity::warning, "slow-page",
             commands + " back to back" + atLine + ": a reader who turns pages quickly waits that long", 1,
             "show pictures nearer the screen's size"});
    } else if (page.secondsAtTurn > handheld_frame_seconds) {
        const std::string left = page.number == 1 ? ", and no page before it is read while its pictures load"
                                                  : ", and the look-ahead does " + secondsText(ahead) +
                                                        " of them while the page before is read";
        report.findings.push_back({file, heaviestLine, Severity::note, "slow-turn",
                                   commands + left + ": it shows " + secondsText(page.secondsAtTurn) +
                                       " after the press, more than a frame" + atLine,
                                   1});
    }
}

// Settles the last command, judges the height of the text, records the page and its time, and only
// then clears the state for the next page. The memory model itself is not emptied, only told that
// a page starts.
void CheckStage::endPage() {
    if (pageHasCommand) {
        noteCommandWork();
    }
    const int lineHeight = settings.textFont->char_height;
    int y = text_bottom;
    int height = 0;
    int hidden = 0;
    // The text stands on the bottom edge, so the lines are walked from last to first and y is the
    // top of each. A line whose top lies above text_top counts as hidden; a gap adds height but is
    // never counted as a lost line.
    for (auto kind = pageLines.rbegin(); kind != pageLines.rend(); ++kind) {
        y -= textLineHeight(*kind, lineHeight);
        height += textLineHeight(*kind, lineHeight);
        hidden += *kind != LineKind::Gap && y < text_top ? 1 : 0;
    }
    const int number = static_cast<int>(report.pages.size()) + 1;
    if (hidden > 0) {
        add(Severity::warning, "tall-page",
            "the text of page " + std::to_string(number) + " is " + std::to_string(height) +
                " pixels tall and the screen shows " + std::to_string(text_bottom - text_top) +
                ": its first " +
                (hidden == 1 ? std::string("line scrolls away before the reader sees it")
                             : std::to_string(hidden) + " lines scroll away before the reader sees them"));
    }
    const double seconds = handheldSeconds(pageWork);
    // A peak line of 0 means that no command of this page raised the peak, and the page's first
    // line stands in. The time at the turn starts equal to the whole time, and checkPageTime
    // lowers it for the handheld only.
    PageFigures& page = report.pages.emplace_back(
        PageFigures{number, pageFirstLine, line, pagePeak, mainPeakLine ? mainPeakLine : pageFirstLine,
                    videoPeakLine ? videoPeakLine : pageFirstLine, pageWork, seconds, seconds});
    if (settings.handheld) {
        checkPageTime(page);
    }
    // Must be saved before pageWork is cleared: the next page's look-ahead runs while this text is
    // read.
    textBytesBefore = pageWork.textBytes;
    pageWork = {};
    heaviestLine = 0;
    // Below any real amount, so the first command settled on the next page becomes the heaviest
    // even if it costs nothing.
    heaviestInstructions = -1;
    memory.startPage();
    // Read after startPage, so that the new page is compared with its own starting figures and not
    // with the old page's peak.
    pagePeak = memory.pagePeak();
    mainPeakLine = 0;
    videoPeakLine = 0;
    pageLines.clear();
    // Provisional: beginCommand replaces it at the first real command, and it stands only for a
    // page that has none.
    pageFirstLine = line + 1;
    pageHasCommand = false;
}

// Counts the bytes, checks the words, lays the text out in the play font and adds the resulting
// lines one by one, so that memory peaks are seen as the page fills.
void CheckStage::addText(std::string_view text, LineKind kind) {
    pageWork.textBytes += text.size();
    if (kind == LineKind::Unrecognized) {
        const std::string_view word = splitScriptLine(lineText).word;
        std::string message = quoted(word) + " is no command: the player shows the line between << and >>";
        const std::string close = closeCommandWord(word);
        add(Severity::warning, "unknown-command", message, 1,
            close.empty() ? std::string() : "did you mean \"" + close + "\"?");
    }
    // Only text written with a text command counts towards the novel's words and characters; an
    // unrecognized line that is shown on the page does not.
    if (dynamic_cast<const TextCommand*>(command) != nullptr) {
        checkCharacters(text);
    }
    const std::vector<std::string> lines = layOutText(text, settings.textFont);
    checkLongWords(lines);
    for (const std::string& laidOut : lines) {
        addTextLine(laidOut, kind);
    }
    // Each text ends with a gap, which holds no bytes but passes through the same accounting and
    // adds to the page's height.
    addTextLine("", LineKind::Gap);
}

void CheckStage::addTextLine(std::string_view text, LineKind kind) {
    pageLines.push_back(kind);
    memory.addTextLine(text.size());
    notePeaks();
}

void CheckStage::checkCharacters(std::string_view text) {
    const TextFacts facts = readText(text);
    report.words += facts.words;
    report.characters += facts.characters;
    if (facts.firstInvalidByte) {
        char byte[8];
        // Without the cast, a byte such as 0xE9 would be negative where char is signed, and would
        // print as a long run of F digits.
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[*facts.firstInvalidByte]));
        // The offset counts from 0 and the message from 1, so an invalid byte at the very start is
        // called byte 1.
        add(Severity::warning, "utf8",
            "the text is not valid UTF-8 from byte " + std::to_string(*facts.firstInvalidByte + 1) +
                ": the player shows " + byte + " and every other such byte as a Latin-1 character");
    }
    if (facts.beyondLatin > 0) {
        add(Severity::warning, "latin", beyondLatinMessage("text", facts));
    }
}

void CheckStage::checkLongWords(const std::vector<std::string>& lines) {
    for (const std::string& laidOut : lines) {
        // Only a word alone on its line can reach past the line's width.
        if (laidOut.empty() || laidOut.find(' ') + 1 != laidOut.size()) {
            // A line is measured only if its first blank is also its last character, as in "word
            // ". Without a blank, npos + 1 wraps to 0 and the line is skipped as well.
            continue;
        }
        const std::string_view word(laidOut.data(), laidOut.size() - 1);
        const int width = textWidthIn(settings.textFont, word);
        // The text starts at text_x, not at the edge. If that were 10, a word of 490 pixels on the
        // 480 pixel screen would run 20 pixels off.
        if (text_x + width > screen_width) {
            add(Severity::warning, "long-word",
                "the word " + quoted(word) + " is " + std::to_string(width) + " pixels wide: it runs " +
                    std::to_string(text_x + width - screen_width) +
                    " pixels off the right edge of the screen");
        }
    }
}

// Probes a name once for each of the two maps and answers from the map after that, so a picture
// used on many lines is read once.
const PictureProbe& CheckStage::probe(Probes& probes, std::string_view subfolder, std::string_view fileName) {
    auto found = probes.find(fileName);
    if (found == probes.end()) {
        found = probes.emplace(std::string(fileName), probePicture(report.folder, subfolder, fileName)).first;
        // A picture that was found counts as used even if it has a fault.
        if (!found->second.path.empty()) {
            used.insert(found->second.path);
        }
        // The figures are distinct names as the script writes them, including those whose picture
        // is missing or faulty.
        report.backgrounds = static_cast<int>(backgrounds.size());
        report.foregrounds = static_cast<int>(foregrounds.size());
    }
    return found->second;
}

// Returns whether the check may go on to load the picture. A difference in case is a warning of
// its own and does not stop that; a fault is an error and does.
bool CheckStage::reportPicture(const PictureProbe& picture, std::string_view keyword,
                               std::string_view fileName) {
    if (picture.fault == PictureFault::none && !picture.caseDiffers()) {
        return true;
    }
    const std::string subject = commandText(keyword, fileName) + ": ";
    const std::string subfolder = keyword == "bgload" ? "background/" : "foreground/";
    const int column = columnOf(fileName);
    if (picture.caseDiffers()) {
        add(Severity::warning, "case",
            subject + "no such file in " + subfolder + " (" + log_text(file_name(picture.path)) +
                " differs only in case)",
            column);
    }
    const std::string file = subfolder + log_text(file_name(picture.path)) + " ";
    switch (picture.fault) {
        case PictureFault::none:
            // Reached when only the case differs: the warning is filed, and the picture is still
            // measured like any other.
            return true;
        case PictureFault::outsideNovel:
            add(Severity::error, "outside-novel", subject + "the name " + picture.detail, column);
            break;
        case PictureFault::missing:
            add(Severity::error, "missing-picture", subject + picture.detail, column,
                nearestName(subfolder, fileName));
            break;
        case PictureFault::unreadable:
            add(Severity::error, "unreadable-picture", subject + file + picture.detail, column);
            break;
        case PictureFault::extension:
            add(Severity::error, "extension", subject + file + picture.detail, column);
            break;
        case PictureFault::wrongFormat:
            add(Severity::error, "wrong-format", subject + file + picture.detail, column);
            break;
        case PictureFault::header:
            add(Severity::error, "picture-limits", subject + file + picture.detail, column);
            break;
        case PictureFault::linkOutOfNovel:
            add(Severity::error, "link-out-of-novel", subject + file + picture.detail, column);
            break;
    }
    return false;
}

// Suggests a name from the one folder the picture should be in, so a name with a slash gets no
// suggestion. The folder is looked up in any case first, and the path as written is used if that
// finds nothing.
std::string CheckStage::nearestName(const std::string& subfolder, std::string_view fileName) const {
    if (fileName.find('/') != std::string_view::npos) {
        return {};
    }
    const std::string folder = find_path_any_case(report.folder + "/" + subfolder);
    std::vector<std::string> names;
    for (std::string& name : list_directory(folder.empty() ? report.folder + "/" + subfolder : folder)) {
        if (name != "." && name != "..") {
            names.push_back(std::move(name));
        }
    }
    const std::string close = closeName(fileName, names);
    return close.empty() ? std::string() : "did you mean \"" + log_text(close) + "\"?";
}

// The rule's name is put together here, "main" giving main-memory and "video" giving video-memory,
// so a search for the full names does not lead to this place. A refusal is an error in a check for
// the handheld and a warning otherwise.
void CheckStage::reportLoad(const PictureLoad& load, std::string_view commandText,
                            std::string_view memoryName, std::string_view beside) {
    if (load.fits) {
        return;
    }
    add(settings.handheld ? Severity::error : Severity::warning, std::string(memoryName) + "-memory",
        std::string(commandText) + " " +
            handheldLoadRefusal(load, memoryName == "video" ? MemoryPlace::video : MemoryPlace::main) +
            " beside " + std::string(beside) + ": on the handheld it never shows");
}

// A background that has no name or cannot be shown still ends the one before it: the model
// releases that one, so later commands are measured without it. The scaling factors stay as they
// were.
void CheckStage::loadBackground(std::string_view fileName) {
    if (noFileName) {
        memory.releaseBackground();
        return;
    }
    const PictureProbe& picture = probe(backgrounds, "background", fileName);
    if (!reportPicture(picture, "bgload", fileName)) {
        memory.releaseBackground();
        return;
    }
    const PictureLoad load = memory.loadBackground(picture.width, picture.height);
    notePeaks();
    if (!load.fits) {
        reportLoad(load, commandText("bgload", fileName), "main", "the program, the script and its text");
    }
    // In a check for the handheld, a refused background changes neither the scaling nor the work.
    // In other checks the picture counts as shown although the finding is filed, so later
    // characters are scaled to it.
    if (load.fits || !settings.handheld) {
        factors = factorsAfter(PictureLayer::Background, {picture.width, picture.height}, factors);
        pageWork.addPicture(picture.coding, picture.width, picture.height, picture.pixelBits, screen_width,
                            screen_height);
    }
}

// Reads the position from the line again, because the numbers passed to addForeground no longer
// tell how they were written or whether they were there at all.
void CheckStage::checkPosition(std::string_view fileName) {
    std::string_view argument = splitScriptLine(lineText).argument;
    takeSpaceToken(argument);
    const std::string_view x = takeSpaceToken(argument);
    const std::string_view y = takeSpaceToken(argument);
    const std::string subject = "setimg " + log_text(fileName) + ": ";
    if (x.empty()) {
        add(Severity::warning, "coordinates", subject + "no x and y position: the picture is placed at 0, 0",
            static_cast<int>(lineText.size()) + 1,
            "write its position after the name: setimg " + log_text(fileName) + " 0 0");
        return;
    }
    if (y.empty()) {
        add(Severity::warning, "coordinates", subject + "no y position: 0 is used",
            static_cast<int>(lineText.size()) + 1);
    }
    for (const auto& [axis, token] : {std::pair{"x", x}, std::pair{"y", y}}) {
        // An empty y has been reported just above and is not reported twice.
        if (!token.empty() && !isWholeNumber(token)) {
            add(Severity::warning, "coordinates",
                subject + "the " + axis + " position " + quoted(token) +
                    " is no whole number: " + std::to_string(parseNumber(token)) + " is used",
                columnOf(token));
        }
    }
}

// Checks the position, the picture, its scaled size, its place and its memory, in that order. No
// image is made, so the result is null on every path and says nothing about success.
Image* CheckStage::addForeground(std::string_view fileName, int32_t x, int32_t y) {
    if (noFileName) {
        return nullptr;
    }
    checkPosition(fileName);
    const PictureProbe& picture = probe(foregrounds, "foreground", fileName);
    if (!reportPicture(picture, "setimg", fileName)) {
        return nullptr;
    }
    // Uses the factors of the last background that counted, so the same character can come out at
    // different sizes on different pages.
    const auto [width, height] =
        shownSize(PictureLayer::Foreground, {picture.width, picture.height}, factors);
    const auto size = [&] { return std::to_string(width) + " x " + std::to_string(height); };
    if (width > largest_scaled_side || height > largest_scaled_side) {
        add(Severity::error, "picture-limits",
            commandText("setimg", fileName) + ": scaled to " + size() +
                " for the screen, it is over 4096 pixels on a side, and the player "
                "shows nothing");
        return nullptr;
    }
    const int64_t left = scaledPosition(x, factors.x);
    const int64_t top = scaledPosition(y, factors.y);
    // One pixel on the screen is enough to pass: 100 pixels wide, a picture at -99 passes and one
    // at -100 does not. This is only a warning, and the picture still takes memory and time below.
    if (left >= screen_width || top >= screen_height || left + width <= 0 || top + height <= 0) {
        add(Severity::warning, "off-screen",
            commandText("setimg", fileName) + ": " + size() + " at " + std::to_string(left) + ", " +
                std::to_string(top) + " on the screen, it lies wholly off the 480 x 272 screen");
    }
    // The model gets both sizes, that of the file and that on the screen.
    const PictureLoad load = memory.addForeground(picture.width, picture.height, width, height);
    notePeaks();
    if (!load.fits) {
        reportLoad(load, commandText("setimg", fileName), "video", "the shown characters");
    }
    if (load.fits || !settings.handheld) {
        pageWork.addPicture(picture.coding, picture.width, picture.height, picture.pixelBits, width, height);
    }
    return nullptr;
}

// Only gives memory back, so no peak can rise and notePeaks is not needed. The scaling factors are
// kept.
void CheckStage::clearForegrounds() {
    memory.clearForegrounds();
}
