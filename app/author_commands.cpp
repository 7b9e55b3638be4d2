/*
 * Takes each author command from its words to an exit status. For check, the words become a
 * CheckOptions, then a list of folders, then one NovelReport per folder, and the findings gathered
 * from the reports decide both what is printed and the status. Named folders are used without
 * entering a root folder; with none named, the root is entered and its catalogue supplies them.
 * For new, the words are read by position, without the option reader, and makeNewNovel does the
 * work.
 */
#include "app/author_commands.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "app/argument_reader.h"
#include "app/folder_argument.h"
#include "app/program.h"
#include "app/root_folder.h"
#include "author/check/check_output.h"
#include "author/check/check_setup.h"
#include "author/check/novel_check.h"
#include "author/new_novel.h"
#include "library/novel.h"

namespace {

enum class FindingFormat { text, json };

// The defaults are those of a bare `hanashi check`. An empty folders list asks for the whole
// catalogue.
struct CheckOptions {
    std::vector<std::string> folders;
    std::optional<std::string> root;
    FindingFormat format = FindingFormat::text;
    bool werror = false;
    bool quiet = false;
    bool handheld = false;
    bool help = false;
    bool rules = false;
};

const char* const check_usage =
    "usage: hanashi check [NOVEL_FOLDER...] [--root DIR] [--format text|json] [--werror] [--quiet] "
    "[--handheld]\n"
    "       hanashi check --rules\n"
    "  with no folder, every novel of DIR/novels (by default beside the program)\n"
    "  --format json   the findings and the summaries as one JSON object\n"
    "  --werror        count warnings as errors\n"
    "  --quiet         print the findings only, without the summary of each novel\n"
    "  --handheld      predict a run with --handheld: a picture the handheld's memory cannot hold is an "
    "error\n"
    "  --rules         list the rules the findings name, and what each finds\n"
    "A comment line \"# check: ignore RULE...\" in main.scr leaves out those rules' findings at the next "
    "line,\n"
    "\"# check: ignore-file RULE...\" in the whole novel.\n";
const char* const new_usage =
    "usage: hanashi new FOLDER [TITLE]\n"
    "  makes a novel to start from in FOLDER, which must not exist yet: info.txt with the title (by default\n"
    "  the folder's name), script/main.scr with a commented example of every command, and empty\n"
    "  background/ and foreground/ folders; nothing that exists is written over\n";

// Returns the status as well as printing, so that a caller can end with one return statement.
int rejected(const std::string& fault, const char* usage) {
    std::cerr << "hanashi: " << fault << "\n" << usage << std::flush;
    return exit_usage;
}

// Reads the options; the fault where one is wrong.
std::optional<std::string> parseCheckOptions(const std::vector<std::string>& arguments,
                                             CheckOptions& options) {
    // A spelling missing here is refused by the reader before readOption sees it, so a new option
    // needs both an entry and a branch.
    const std::vector<OptionSpelling> spellings = {{"--help"},
                                                   {"--werror"},
                                                   {"--quiet"},
                                                   {"--handheld"},
                                                   {"--rules"},
                                                   {"--root", OptionValue::required},
                                                   {"--format", OptionValue::required}};
    const auto readOption = [&options](const std::string& option, const std::string& value) {
        if (option == "--help") {
            // Reading goes on after --help, so a later fault still rejects the line: "--help
            // --format xml" is an error.
            options.help = true;
        } else if (option == "--werror") {
            options.werror = true;
        } else if (option == "--quiet") {
            options.quiet = true;
        } else if (option == "--handheld") {
            options.handheld = true;
        } else if (option == "--rules") {
            options.rules = true;
        } else if (option == "--root") {
            // A second --root is refused, whereas a second --format replaces the first: "--format
            // json --format text" gives text.
            if (options.root) {
                return ArgumentVerdict::reject("--root is given more than once");
            }
            options.root = value;
        } else if (value == "text" || value == "json") {
            // The other six spellings are handled above, so what arrives here is --format and the
            // test is on its value.
            options.format = value == "json" ? FindingFormat::json : FindingFormat::text;
        } else {
            return ArgumentVerdict::reject("--format needs text or json, not '" + value + "'");
        }
        return ArgumentVerdict::readOn();
    };
    const auto readFolder = [&options](const std::string& word) {
        // An empty argument does not begin with "--", so the reader passes it on as a word.
        if (word.empty()) {
            return ArgumentVerdict::reject("an empty novel folder");
        }
        options.folders.push_back(word);
        return ArgumentVerdict::readOn();
    };
    return readArguments(arguments, spellings, {readOption, readFolder});
}

// Sends what the root folder's set-up says to standard error, so that standard output holds
// the findings alone.
class LogToStandardError {
public:
    // rdbuf installs the new buffer and returns the old one, which the destructor puts back on
    // every way out of the scope.
    LogToStandardError() : previous(std::cout.rdbuf(std::cerr.rdbuf())) {}
    ~LogToStandardError() { std::cout.rdbuf(previous); }
    // A copy would restore the buffer a second time, at the end of its own life.
    LogToStandardError(const LogToStandardError&) = delete;
    LogToStandardError& operator=(const LogToStandardError&) = delete;

private:
    std::streambuf* previous;
};

// The folders of novels/ in the root, as the player lists them; plain files are no novels and
// are left out.
std::optional<std::vector<std::string>> catalogueFolders(const CheckOptions& options,
                                                         const std::string& programPath) {
    {
        // The inner block ends the redirection before the folders are listed, and also when the
        // root cannot be entered.
        const LogToStandardError quietLog;
        if (!enterRootFolder(options.root, programPath)) {
            return std::nullopt;
        }
    }
    std::vector<std::string> folders;
    for (const std::string& path : catalogueEntries()) {
        std::error_code fault;
        // A directory that isNovelFolder turns down is kept too, so that checkNovel reports on it.
        // The error_code form does not throw: an entry that cannot be examined counts as no
        // directory.
        if (isNovelFolder(path) || std::filesystem::is_directory(path, fault)) {
            folders.push_back(path);
        }
    }
    return folders;
}

}  // namespace

// The order matters: a fault comes before --help, --help before --rules, and all three return
// before any folder is looked at.
int runCheck(const std::vector<std::string>& arguments, const std::string& programPath) {
    CheckOptions options;
    if (const std::optional<std::string> fault = parseCheckOptions(arguments, options)) {
        return rejected(*fault, check_usage);
    }
    if (options.help) {
        std::cout << check_usage << std::flush;
        return exit_success;
    }
    if (options.rules) {
        std::cout << rulesText() << std::flush;
        return exit_success;
    }
    std::vector<std::string> folders;
    if (options.folders.empty()) {
        std::optional<std::vector<std::string>> catalogue = catalogueFolders(options, programPath);
        if (!catalogue) {
            // A root the caller named is a bad command line (2); one chosen by the program is a
            // failed run (1).
            return options.root ? exit_usage : exit_failure;
        }
        folders = std::move(*catalogue);
    } else {
        for (const std::string& folder : options.folders) {
            folders.push_back(withoutTrailingSlashes(folder));
        }
    }

    // Made once, before the loop, and kept alive through it, since each check uses its settings.
    const CheckSetup setup(options.handheld);
    std::vector<NovelReport> reports;
    for (const std::string& folder : folders) {
        reports.push_back(checkNovel(folder, setup.settings()));
    }
    // An empty catalogue would otherwise give no findings and so status 0. This made-up report
    // turns it into an error that is printed and counted like the others.
    if (options.folders.empty() && folders.empty()) {
        NovelReport empty;
        empty.folder = "novels";
        empty.findings.push_back({"novels", 0, Severity::error, "not-a-novel",
                                  "no novel folder here: the list shows \"No Novels\""});
        reports.push_back(std::move(empty));
    }
    const std::vector<Finding> findings = allFindings(reports);
    bool failed = false;
    for (const Finding& finding : findings) {
        // Once true, failed stays true. One warning and no error gives status 0, or 1 with
        // --werror.
        failed = failed || finding.severity == Severity::error ||
                 (options.werror && finding.severity == Severity::warning);
    }

    if (options.format == FindingFormat::json) {
        std::cout << checkJson(findings, reports, options.quiet) << "\n";
    } else {
        for (const Finding& finding : findings) {
            std::cout << findingLine(finding) << "\n";
        }
        if (!options.quiet) {
            for (const NovelReport& report : reports) {
                // A blank line parts each summary from what was printed before it. With no
                // findings and two reports, the first summary starts the output without one and
                // the second gets it.
                std::cout << (findings.empty() && &report == &reports.front() ? "" : "\n")
                          << novelSummary(report);
            }
        }
    }
    std::cout << std::flush;
    return failed ? exit_failure : exit_success;
}

int runNew(const std::vector<std::string>& arguments) {
    if (!arguments.empty() && arguments.front() == "--help") {
        std::cout << new_usage << std::flush;
        return exit_success;
    }
    // The test for an empty list comes first because front() needs an element. A second word is
    // taken as the title even if it begins with "--".
    if (arguments.empty() || arguments.size() > 2 || arguments.front().empty() ||
        arguments.front().starts_with("--")) {
        return rejected(arguments.empty() ? "new needs a FOLDER" : "new takes a FOLDER and a TITLE",
                        new_usage);
    }
    const std::string folder = withoutTrailingSlashes(arguments.front());
    const std::size_t slash = folder.rfind('/');
    // The closing slashes are gone by now, so the last part is the name: "novels/story/" became
    // "novels/story", its slash is at 6, and the title is "story". Without a slash the whole
    // folder is the title.
    const std::string title =
        arguments.size() == 2 ? arguments[1] : folder.substr(slash == std::string::npos ? 0 : slash + 1);
    // An empty string from makeNewNovel means success.
    if (const std::string failure = makeNewNovel(folder, title); !failure.empty()) {
        std::cerr << "hanashi: " << failure << std::endl;
        return exit_failure;
    }
    std::cout << "Made the novel " << folder << ": info.txt, script/main.scr, background/ and foreground/\n"
              << "Check it with: hanashi check " << folder << std::endl;
    return exit_success;
}
