/*
 * Checks one novel folder as the player would meet it and gathers the findings in a single report.
 * Control runs one way: info.txt, the thumbnail, the script, then the names in the folder. The
 * script is played command by command on a CheckStage, which writes its findings into the same
 * report and remembers the picture paths it was asked for. Those paths are what the folder step
 * later compares with the files on disk, so the script has to come first. Suppressions read from
 * the script are applied last, over the findings of every step.
 */
#include "author/check/novel_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "author/check/check_stage.h"
#include "author/check/picture_probe.h"
#include "author/check/suppression.h"
#include "author/check/text_rules.h"
#include "author/file_names.h"
#include "library/novel.h"
#include "library/novel_info.h"
#include "library/novel_menu_state.h"
#include "library/selection_layout.h"
#include "platform/console.h"
#include "platform/file_reader.h"
#include "platform/font/system_fonts.h"
#include "platform/handheld_model.h"
#include "platform/log_text.h"
#include "platform/picture_storage.h"
#include "player/text_layout.h"
#include "script/line_parser.h"
#include "script/pages.h"
#include "script/script.h"
#include "script/script_lines.h"

namespace {

// The thumbnail message spells out 100 x 75 by hand, so a change to these two sizes must be made
// there too.
constexpr int thumbnail_width = 100;
constexpr int thumbnail_height = 75;

// Text made only of blanks gives an empty view, and the early return keeps npos out of the
// arithmetic below. Otherwise the result points into the caller's bytes and lives no longer than
// they do.
std::string_view withoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The bytes with the carriage return dropped from the end of every line.
std::string withoutLineEndCRs(std::string_view bytes) {
    // Newlines are never dropped, so the result has as many lines as the input and line numbers
    // found in one hold in the other.
    std::string lines;
    lines.reserve(bytes.size());
    for (std::size_t position = 0; position < bytes.size(); ++position) {
        // A CR counts as a line end only as the very last byte or right before a newline:
        // "a\r\nb\r" becomes "a\nb", while "a\rb" keeps its CR and "a\r\r\n" loses just the
        // second.
        const bool lineEnd = position + 1 == bytes.size() || bytes[position + 1] == '\n';
        if (bytes[position] != '\r' || !lineEnd) {
            lines += bytes[position];
        }
    }
    return lines;
}

// Works on the spelling alone, without touching the disk: "novel/./background//a.png" becomes
// "novel/background/a.png". Paths from the stage and from the folder listing both pass through
// here, so that they compare equal as strings.
std::string normalPath(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

// stat follows symbolic links, so a link to a regular file counts as one, and a link to nothing
// does not.
bool isRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Holds the state that the steps of check() hand to each other. An object serves for one check, as
// check() moves the report out of it.
class NovelChecker {
public:
    // The settings are kept by reference and must outlive the checker.
    NovelChecker(const std::string& folder, const CheckSettings& settings) : settings(settings) {
        report.folder = folder;
    }

    NovelReport check() {
        // Without info.txt nothing else is examined; the report goes back with this one finding
        // and isNovel as it was.
        if (!isNovelFolder(report.folder)) {
            add(report.folder, 0, Severity::error, "not-a-novel",
                isFolder(report.folder) ? "no info.txt: the player does not list this folder as a novel"
                                        : "no such folder");
            return std::move(report);
        }
        report.isNovel = true;
        checkInfo();
        checkThumbnail();
        // playScript() starts its memory model from the program and thumbnail figures, so both
        // must be in the report before checkScript() runs.
        report.programBytes = settings.program.bytes();
        report.programSource = settings.program.source;
        report.thumbnailBytes = handheldThumbnailBytes(report.folder);
        checkScript();
        checkFolderNames();
        // Runs after the last step that adds findings, since a suppression can act only on those
        // already in the list.
        report.suppressed = applySuppressions(suppressions, report.findings);
        return std::move(report);
    }

private:
    void add(std::string file, int line, Severity severity, std::string rule, std::string message,
             std::string fix = {}) {
        report.findings.push_back({std::move(file), line, severity, std::move(rule), std::move(message),
                                   line > 0 ? 1 : 0, std::move(fix)});
    }

    void checkInfo() {
        const std::string file = report.folder + "/info.txt";
        const FileContents read = read_file(file, FileKind::info, report.folder);
        if (read.fault == FileFault::linkOutOfNovel) {
            add(file, 0, Severity::error, "link-out-of-novel",
                "info.txt is " + read.reason + ": the player reads no title from it");
        }
        // A copy, so that the mark can be cut off. Removing it takes away no line, and the numbers
        // the parser reports still match the file.
        std::string bytes = read.bytes;
        // The mark belongs to the first key for the player; the rest is read as the author meant it.
        if (bytes.starts_with(byte_order_mark)) {
            bytes.erase(0, byte_order_mark.size());
            add(file, 1, Severity::error, "bom",
                "info.txt begins with a byte-order mark, which the player reads as part of the first key, "
                "so that line sets nothing",
                "save it as UTF-8 without a byte-order mark");
        }
        // The last title line wins, and the findings about the title point at it; a key that is
        // "title" but for blanks or case is what an author meant by it.
        int titleLine = 0;
        // Keeps the first near miss, whereas titleLine keeps the last true title. A line such as
        // "Title=Harbour" sets no title but gives the missing-title finding a place to point at.
        int nearMissLine = 0;
        NovelInfo info;
        parseNovelInfo(bytes, info, [&](const NovelInfoLine& line) {
            if (line.key == "title") {
                titleLine = line.number;
            } else if (nearMissLine == 0 && same_name_any_case(withoutBlanks(line.key), "title")) {
                nearMissLine = line.number;
            }
        });
        report.title = info["title"];
        if (report.title.empty()) {
            std::string message = titleLine > 0 ? "the title is empty: the list shows no name for this novel"
                                                : "no title line: the list shows no name for this novel";
            // With neither a title line nor a near miss, the line is 0 and the finding falls on
            // the whole file. The fix is offered just when a near miss exists and no real title
            // line does.
            add(file, titleLine > 0 ? titleLine : nearMissLine, Severity::error, "title", message,
                titleLine == 0 && nearMissLine > 0 ? "write the key as title= with nothing around it" : "");
            // The rules below measure and read the title, so they need one.
            return;
        }
        if (report.title.ends_with('\r')) {
            add(file, titleLine, Severity::warning, "line-ends",
                "info.txt has Windows line ends (CR LF): the CR stays part of the title; save it with Unix "
                "line "
                "ends (LF)");
            // The CR has its own finding; dropping it here keeps it out of the width and the
            // character checks, and out of the title in the report.
            report.title.pop_back();
        }
        const int width = textWidthIn(settings.titleFont, report.title);
        const int titleX = selection_layout::entry_x + selection_layout::title_offset_x;
        // A title that ends exactly at the screen's edge passes; one pixel more is reported as 1
        // pixel off.
        if (titleX + width > screen_width) {
            add(file, titleLine, Severity::warning, "long-title",
                "the title is " + std::to_string(width) + " pixels wide: it runs " +
                    std::to_string(titleX + width - screen_width) +
                    " pixels off the right edge of the selection screen");
        }
        const TextFacts facts = readText(report.title);
        if (facts.beyondLatin > 0) {
            add(file, titleLine, Severity::warning, "latin", beyondLatinMessage("title", facts));
        }
        if (facts.firstInvalidByte) {
            add(file, titleLine, Severity::warning, "utf8",
                "the title is not valid UTF-8: the player shows such bytes as Latin-1 characters");
        }
    }

    void checkThumbnail() {
        const PictureProbe thumbnail = probePng(report.folder + "/thumbnail.png", report.folder);
        if (thumbnail.fault == PictureFault::missing) {
            add(report.folder, 0, Severity::warning, "thumbnail",
                "no thumbnail.png: the list shows a black box in its place");
            return;
        }
        // Stands apart from the chain below because a file found under another case can also have
        // a fault or a wrong size, and then gets both findings.
        if (thumbnail.caseDiffers()) {
            add(report.folder, 0, Severity::warning, "case",
                "no thumbnail.png (" + log_text(file_name(thumbnail.path)) + " differs only in case)");
        }
        if (thumbnail.fault == PictureFault::linkOutOfNovel) {
            add(thumbnail.path, 0, Severity::error, "link-out-of-novel",
                "the thumbnail " + thumbnail.detail + ": the list shows a black box in its place");
        } else if (thumbnail.fault == PictureFault::wrongFormat) {
            // Tested before the general fault branch, which would otherwise take this case and
            // word it from the probe's detail.
            add(thumbnail.path, 0, Severity::warning, "thumbnail",
                "the thumbnail is not a PNG file: the list shows a black box in its place");
        } else if (thumbnail.fault != PictureFault::none) {
            add(thumbnail.path, 0, Severity::warning, "thumbnail",
                "the thumbnail " + thumbnail.detail + ": the list shows a black box in its place");
        } else if (thumbnail.width != thumbnail_width || thumbnail.height != thumbnail_height) {
            // Reached only when the probe found no fault, so the width and height come from a
            // picture that could be read.
            add(thumbnail.path, 0, Severity::warning, "thumbnail",
                "the thumbnail is " + std::to_string(thumbnail.width) + " x " +
                    std::to_string(thumbnail.height) +
                    " pixels; the list leaves a 100 x 75 box for it and draws it at its own size");
        }
    }

    void checkScript() {
        const std::string asked = report.folder + "/script/main.scr";
        // The file is opened by the path found on disk, but findings are filed under the asked
        // path, even when the case differs.
        const std::string path = find_path_any_case(asked);
        if (path.empty()) {
            add(asked, 0, Severity::error, "script",
                "no main.scr in script/: the novel shows a black screen");
            return;
        }
        if (path != asked) {
            add(asked, 0, Severity::warning, "case",
                "no such file in script/ (" + log_text(file_name(path)) + " differs only in case)");
        }
        const FileContents file = read_file(path, FileKind::script, report.folder);
        if (file.fault == FileFault::linkOutOfNovel) {
            add(asked, 0, Severity::error, "link-out-of-novel",
                "main.scr is " + file.reason + ": the novel shows a black screen");
            return;
        }
        if (!file.read()) {
            add(asked, 0, Severity::error, "script",
                "main.scr cannot be read (" + file.reason + "): the novel shows a black screen");
            return;
        }
        // These lines are views into file.bytes and keep the mark and the CRs; they serve to count
        // line ends as the player sees them. The copy below is what gets cleaned.
        const std::vector<std::string_view> played = scriptLines(file.bytes);
        std::string meant = file.bytes;
        // One finding for each cause; the other rules read the script as its author meant it.
        if (meant.starts_with(byte_order_mark)) {
            meant.erase(0, byte_order_mark.size());
            add(asked, 1, Severity::warning, "bom",
                "the script begins with a byte-order mark, which the player reads as part of the first "
                "line's command word",
                "save it as UTF-8 without a byte-order mark");
        }
        const int crLines = static_cast<int>(std::count_if(
            played.begin(), played.end(), [](std::string_view line) { return line.ends_with('\r'); }));
        if (crLines > 0) {
            const auto first = std::find_if(played.begin(), played.end(),
                                            [](std::string_view line) { return line.ends_with('\r'); });
            add(asked, static_cast<int>(first - played.begin()) + 1, Severity::warning, "line-ends",
                "the script has Windows line ends (CR LF) on " + std::to_string(crLines) + " of its " +
                    std::to_string(played.size()) +
                    " lines: the player keeps the CR as the last byte of each such line, in picture names "
                    "and texts too",
                "save it with Unix line ends (LF)");
            meant = withoutLineEndCRs(meant);
        }
        // Views into meant, so they may be taken only after its last change; any later edit of
        // meant would leave them dangling.
        const std::vector<std::string_view> lines = scriptLines(meant);
        // all_of is true for no lines at all, so a file of zero lines lands here as well. A file
        // of bare CR LF pairs does too, as its CRs are already gone.
        if (std::all_of(lines.begin(), lines.end(), [](std::string_view line) { return line.empty(); })) {
            add(asked, 0, Severity::error, "script", "main.scr is empty: the novel shows a black screen");
        } else if (std::all_of(lines.begin(), lines.end(), isNoOpLine)) {
            add(asked, 0, Severity::error, "script",
                "main.scr holds only comments and empty lines: the novel shows a black screen");
        }
        // The script as the player holds it, line ends and all.
        report.scriptBytes = handheldScriptBytes(file.bytes);
        // The bytes and the lines come from the same cleaned text, which is what lets playScript()
        // pair a command with its line by index.
        playScript(meant, lines);
        suppressions = readSuppressions(asked, lines);
    }

    // Plays the pages in order without a screen. The stage keeps references to the report, the
    // settings and the memory, so the memory is declared before it and outlives it.
    void playScript(std::string_view bytes, const std::vector<std::string_view>& lines) {
        Script script(Script::Bytes{bytes});
        HandheldMemory memory(report.programBytes + report.thumbnailBytes, report.scriptBytes);
        CheckStage stage(report, settings, memory);
        const CommandList& commands = script.commandList();
        // The index reads both lists, so it stops at the shorter one: with 12 commands and 11
        // lines, 11 are played.
        const std::size_t played = std::min(commands.size(), lines.size());
        PageWalk walk(script);
        while (const std::optional<Page> page = walk.next()) {
            for (std::size_t index = page->firstCommand; index < std::min(page->endCommand, played);
                 ++index) {
                const ScriptCommand command = commands[index];
                stage.beginCommand(*command, static_cast<int>(index) + 1, lines[index]);
                // The command calls back into the stage through the Stage overrides, such as
                // addText() or loadBackground(), and the checks happen there.
                command->execute(stage);
            }
            // Commands after the last waiting text still show, at the press that ends the script.
            if (page->waits || page->acts) {
                stage.endPage();
            }
        }
        // The stage ends with this function, so its paths are copied out, normalised, for
        // checkFolderNames().
        for (const std::string& used : stage.picturesUsed()) {
            picturesUsed.insert(normalPath(used));
        }
    }

    // Pictures no command uses, and names that differ only in case, which the memory card
    // cannot hold side by side.
    void checkFolderNames() {
        checkCaseClashes(report.folder);
        checkCaseClashes(card(report.folder + "/script"));
        for (const char* subfolder : {"background", "foreground"}) {
            const std::string folder = card(report.folder + "/" + subfolder);
            checkCaseClashes(folder);
            for (const std::string& name : list_directory(folder)) {
                const std::string path = folder + "/" + name;
                // The regular-file test also passes over "." and ".." and any subfolder, which no
                // command could show as a picture.
                if (isRegularFile(path) && !picturesUsed.contains(normalPath(path))) {
                    add(path, 0, Severity::note, "unused", "no command uses this picture");
                }
            }
        }
    }

    // Finds the folder whatever the case of its name on disk. When none is found the path comes
    // back unchanged, so callers always have one to list.
    static std::string card(const std::string& path) {
        const std::string found = find_path_any_case(path);
        return found.empty() ? path : found;
    }

    // Groups names by their lower-case form: "Sky.png" and "sky.PNG" both fall under "sky.png" and
    // give one finding, as would three such names. The map is ordered, so findings come out in a
    // stable order.
    void checkCaseClashes(const std::string& folder) {
        std::map<std::string, std::vector<std::string>> byFoldedName;
        for (const std::string& name : list_directory(folder)) {
            if (name == "." || name == "..") {
                continue;
            }
            std::string folded = name;
            std::transform(folded.begin(), folded.end(), folded.begin(), [](char byte) {
                // Folds A to Z only ('B', 66, becomes 98, 'b') and leaves every other byte alone,
                // so the result does not depend on the locale and names with accented letters are
                // not altered.
                return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : byte;
            });
            // The key is built from the raw name; log_text() is applied just to the form shown in
            // the message.
            byFoldedName[folded].push_back(log_text(name));
        }
        for (const auto& [folded, names] : byFoldedName) {
            if (names.size() > 1) {
                add(folder, 0, Severity::warning, "case-clash",
                    listed(names) + " differ only in case: the memory card cannot hold them side by side");
            }
        }
    }

    const CheckSettings& settings;
    NovelReport report;
    std::set<std::string> picturesUsed;
    // Filled by checkScript() once the script has been played; if that step returns early it stays
    // as constructed.
    Suppressions suppressions;
};

}  // namespace

NovelReport checkNovel(const std::string& folder, const CheckSettings& settings) {
    // The checker is a temporary, which suits its single use: the report is moved out before it
    // goes.
    return NovelChecker(folder, settings).check();
}
