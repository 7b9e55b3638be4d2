/*
 * Turns the arguments of the publish subcommand into a written web folder, in steps that each can
 * end the run with their own exit status. The command line is parsed first, then the built web
 * player is located, then the novels are checked and their findings printed, and only then are
 * files written. Parsing reports a fault as text, with nothing meaning success, and the writing
 * step reports failure as a non-empty string. The locating step depends on the program's path as
 * it was started.
 */
#include "app/publish_command.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "app/argument_reader.h"
#include "app/folder_argument.h"
#include "app/program.h"
#include "author/check/check_output.h"
#include "author/check/check_setup.h"
#include "author/check/novel_check.h"
#include "author/publish/web_publish.h"
#include "platform/console.h"

namespace fs = std::filesystem;

namespace {

struct PublishOptions {
    std::vector<std::string> folders;
    std::optional<std::string> out;
    bool force = false;
    bool help = false;
};

const char* const publish_usage =
    "usage: hanashi publish NOVEL_FOLDER... --out DIR [--force]\n"
    "  writes DIR for any static web host: index.html, the web player, its fonts and the novels\n"
    "  --out DIR   the folder to write (made if missing; the files it had of a publish before are\n"
    "              written anew)\n"
    "  --force     publish even where hanashi check finds errors\n";

// Answers the fault to show the reader, or nothing when options can be used. With help set,
// folders and out may still be missing, so the caller has to look at help before it reads them.
std::optional<std::string> parsePublishOptions(const std::vector<std::string>& arguments,
                                               PublishOptions& options) {
    const std::vector<OptionSpelling> spellings = {{"--help"}, {"--force"}, {"--out", OptionValue::required}};
    const ArgumentHandlers handlers{[&options](const std::string& option, const std::string& value) {
                                        if (option == "--help") {
                                            options.help = true;
                                            // Stopping here lets --help work without a folder or
                                            // --out; the two tests after the reading leave it
                                            // alone for the same reason.
                                            return ArgumentVerdict::stop();
                                        }
                                        if (option == "--force") {
                                            // --help has returned and --force is taken here, so
                                            // the branches below deal with --out, the one spelling
                                            // left.
                                            options.force = true;
                                        } else if (options.out) {
                                            return ArgumentVerdict::reject("--out is given more than once");
                                        } else {
                                            options.out = value;
                                        }
                                        return ArgumentVerdict::readOn();
                                    },
                                    [&options](const std::string& word) {
                                        if (word.empty()) {
                                            return ArgumentVerdict::reject("an empty novel folder");
                                        }
                                        // Repeated folders are kept as given, in the order of the
                                        // command line.
                                        options.folders.push_back(withoutTrailingSlashes(word));
                                        return ArgumentVerdict::readOn();
                                    }};
    if (std::optional<std::string> fault = readArguments(arguments, spellings, handlers)) {
        return fault;
    }
    if (!options.help && options.folders.empty()) {
        return "publish needs a NOVEL_FOLDER";
    }
    if (!options.help && !options.out) {
        return "publish needs --out DIR";
    }
    return std::nullopt;
}

// The built web player: beside the program in web/ (the build tree links it there from
// build-web/), or where an install put it.
std::optional<std::string> webPlayerFolder(const std::string& programPath) {
    // The error code overloads keep a missing file or an unreadable link from throwing; a
    // candidate that cannot be looked at counts as not there.
    std::error_code fault;
    // A name without a slash was found through PATH and says nothing about the folder, so the
    // kernel's link to the running program is read instead.
    fs::path program = programPath.find('/') == std::string::npos ? fs::read_symlink("/proc/self/exe", fault)
                                                                  : fs::path(programPath);
    // A relative program path is completed from the working folder, so this has to run before
    // anything changes that folder.
    const fs::path folder = fs::absolute(program, fault).parent_path();
    // The order matters: a web/ folder beside the program wins over the installed place. The
    // second path is joined to the program's folder and then has its `..` parts folded away.
    for (const fs::path& candidate :
         {folder / "web", (folder / HANASHI_WEB_PLAYER_FROM_PROGRAM).lexically_normal()}) {
        if (fs::is_regular_file(candidate / "hanashi.wasm", fault)) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

// The check's findings, as `hanashi check` prints them; whether any is an error.
bool checkFindsErrors(const std::vector<std::string>& folders) {
    const CheckSetup setup(false);
    std::vector<NovelReport> reports;
    for (const std::string& folder : folders) {
        reports.push_back(checkNovel(folder, setup.settings()));
    }
    bool errors = false;
    for (const Finding& finding : allFindings(reports)) {
        std::cout << findingLine(finding) << "\n";
        // The loop goes on after the first error, so the reader sees the whole list at once.
        errors = errors || finding.severity == Severity::error;
    }
    std::cout << std::flush;
    return errors;
}

std::string fontList(const std::vector<std::string>& fonts) {
    std::string list;
    for (const std::string& font : fonts) {
        // The separator goes before every name but the first, so A, B and C give "A, B, C" and an
        // empty list gives an empty string.
        list += (list.empty() ? "" : ", ") + font;
    }
    return list;
}

}  // namespace

int runPublish(const std::vector<std::string>& arguments, const std::string& programPath) {
    PublishOptions options;
    if (const std::optional<std::string> fault = parsePublishOptions(arguments, options)) {
        std::cerr << "hanashi: " << *fault << "\n" << publish_usage << std::flush;
        return exit_usage;
    }
    if (options.help) {
        std::cout << publish_usage << std::flush;
        return exit_success;
    }
    // Looked for before the check, so a missing player is reported without first going through the
    // novels.
    const std::optional<std::string> player = webPlayerFolder(programPath);
    if (!player) {
        std::cerr << "hanashi: publish: the web player is not built here (tools/build-web builds it)"
                  << std::endl;
        return exit_failure;
    }
    // The check stands on the left so that it runs and prints its findings with --force too; with
    // the operands swapped, --force would skip it.
    if (checkFindsErrors(options.folders) && !options.force) {
        std::cerr << "hanashi: publish: hanashi check found errors; mend them, or publish anyway with --force"
                  << std::endl;
        return exit_failure;
    }
    PublishedSite site;
    // An empty string means the novels were written, and site then holds what the lines below
    // report.
    if (const std::string failure = publishNovels(options.folders, *player, *options.out, site);
        !failure.empty()) {
        std::cerr << "hanashi: publish: " << failure << std::endl;
        return exit_failure;
    }
    for (const std::string& line : site.leftOut) {
        std::cout << "Left out " << line << "\n";
    }
    std::cout << "Published " << site.novels.size() << (site.novels.size() == 1 ? " novel" : " novels")
              << " (" << site.files << " files) to " << *options.out << " with the fonts "
              << fontList(site.fonts)
              << "; serve that folder over HTTP to read it, for example: python3 -m http.server --directory "
              << *options.out << std::endl;
    return exit_success;
}
