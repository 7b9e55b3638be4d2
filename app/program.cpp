#include "app/program.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "app/author_commands.h"
#include "app/error_report.h"
#include "app/options.h"
#include "app/program_screens.h"
#include "app/publish_command.h"
#include "app/reader_settings_file.h"
#include "app/root_folder.h"
#include "app/storyboard_command.h"
#include "app/warp_target.h"
#include "app/window.h"
#include "core/engine.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/exit_signals.h"
#include "platform/file_reader.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/pad_script.h"
#include "platform/kit.h"
#include "platform/kit_services.h"
#include "platform/kit_settings.h"
#include "platform/output_file_buffer.h"
#include "platform/reader_settings.h"
#include "platform/replacing_file.h"

namespace {

// A word as the shell reads it back unchanged: as it is when it holds nothing the shell
// treats specially, else in single quotes.
std::string shellWord(const std::string& word) {
    constexpr std::string_view plain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+:=,@";
    if (!word.empty() && word.find_first_not_of(plain) == std::string::npos) {
        return word;
    }
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The command that renders the same novels without a window: it opens the first novel and
// saves its first page, and can be pasted into the shell as it stands.
std::string headlessSuggestion(const std::string& programPath, const Options& options) {
    std::string command =
        "printf 'press cross\\n' | " + shellWord(programPath.empty() ? "hanashi" : programPath);
    if (options.root) {
        command += " --root " + shellWord(*options.root);
    }
    return command + " --headless --input - --screenshot last:shot.png";
}

// The pad script's text, or nothing after saying why it cannot be read.
std::optional<std::string> readPadScript(const std::string& path) {
    if (path == "-" && started_without_standard_input()) {
        reportError("cannot read the pad script from standard input, which is closed");
        return std::nullopt;
    }
    FileContents file =
        path == "-" ? read_stream(STDIN_FILENO, FileKind::padScript) : read_file(path, FileKind::padScript);
    if (!file.read()) {
        reportError("cannot read the pad script " + path + " (" + file.reason + ")");
        return std::nullopt;
    }
    return std::move(file.bytes);
}

// The headless run that the options describe, or nothing (after saying why) when its pad
// script cannot be read.
std::optional<HeadlessSettings> headlessSettings(const Options& options) {
    HeadlessSettings settings;
    settings.frames = options.frames;
    if (options.input) {
        std::optional<std::string> text = readPadScript(*options.input);
        if (!text) {
            return std::nullopt;
        }
        PadScript script = parsePadScript(*text);
        if (!script.error.empty()) {
            reportError("pad script " + *options.input + ", " + script.error);
            return std::nullopt;
        }
        settings.steps = std::move(script.steps);
    }
    // Screenshot paths are the caller's, so they keep meaning the caller's folder after the
    // working folder changes.
    for (const ScreenshotRequest& request : options.screenshots) {
        std::error_code fault;
        std::filesystem::path path = std::filesystem::absolute(request.path, fault);
        settings.screenshots.push_back({request.frame, fault ? request.path : path.string()});
    }
    return settings;
}

// A --root that cannot be entered is a bad command line; a reader's folder that cannot be made
// is a run that could not start.
int rootFailureStatus(const Options& options) {
    return options.root ? exit_usage : exit_failure;
}

// A window's run reads the open novel again when it changes on disk or the reader asks.
void runEngine(Backend& backend, WindowBackend* window, std::ostream* trace, RootKind root,
               const ReaderSettings& reading, const std::optional<WarpTarget>& warp) {
    set_backend(&backend);
    set_trace(trace);
    {
        ProgramScreens screens(savesFolderFor(root));
        screens.skipAll = reading.skipAll;
        screens.autoReadingTime = reading.autoReadingTime;
        if (warp) {
            screens.openAt(warp->novelFolder, warp->firstCommand);
        }
        if (window) {
            screens.reloadOnChanges([window] { return window->takeReloadRequest(); });
        }
        Engine engine(screens);
        engine.run();
    }
    set_trace(nullptr);
    set_backend(nullptr);
}

// The settings file of the run, named before the working folder changes: the one --settings
// names, else the usual one for a window and none for a run without.
std::string settingsPathFor(const Options& options) {
    if (!options.settings) {
        return options.headless ? std::string() : usualSettingsPath();
    }
    std::error_code fault;
    std::filesystem::path path = std::filesystem::absolute(*options.settings, fault);
    return fault ? *options.settings : path.string();
}

// Runs the options' program; the trace file, if any, is open already.
int runWithOptions(const Options& options, const std::string& programPath, std::ostream* trace,
                   const std::optional<WarpTarget>& warp) {
    const std::string settingsPath = settingsPathFor(options);
    const SettingsFileContents settingsFile =
        settingsPath.empty() ? SettingsFileContents{} : readSettingsFile(settingsPath);
    ReaderSettings settings = settingsFile.settings;
    if (options.headless) {
        std::optional<HeadlessSettings> headless = headlessSettings(options);
        if (!headless) {
            return exit_usage;
        }
        const std::optional<RootKind> root = enterRootFolder(options.root, programPath);
        if (!root) {
            return rootFailureStatus(options);
        }
        HeadlessBackend backend(std::move(*headless));
        runEngine(backend, nullptr, trace, *root, settings, warp);
        return backend.finish() ? exit_success : exit_failure;
    }
    std::optional<RootKind> root = enterRootFolder(options.root, programPath);
    if (!root) {
        return rootFailureStatus(options);
    }
    if (options.scaleGiven) {
        settings.scale = options.scale;
    }
    settings.fullscreen = settings.fullscreen || options.fullscreen;
    std::string reason;
    std::unique_ptr<WindowBackend> backend =
        openWindow(settings.scale, settings.fullscreen, screenshotFolderFor(*root), reason);
    if (!backend) {
        reportError(reason +
                    "; to render without a window, run: " + headlessSuggestion(programPath, options));
        return exit_failure;
    }
    runEngine(*backend, backend.get(), trace, *root, settings, warp);
    const WindowShape shape = backend->shape();
    settings.scale = shape.scale;
    settings.fullscreen = shape.fullscreen;
    if (!settingsPath.empty() && !settingsFile.damaged) {
        writeSettingsFile(settingsPath, settings);
    }
    return exit_success;
}

}  // namespace

int runProgram(const std::string& programPath, const std::vector<std::string>& arguments) {
    if (!arguments.empty() && arguments.front() == "storyboard") {
        const KitServices services(desktop_kit_settings());
        return runStoryboardCommand({arguments.begin() + 1, arguments.end()});
    }
    if (!arguments.empty() && arguments.front() == "publish") {
        const KitServices services(desktop_kit_settings());
        return runPublish({arguments.begin() + 1, arguments.end()}, programPath);
    }
    if (!arguments.empty() && (arguments.front() == "check" || arguments.front() == "new")) {
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        const KitServices services(desktop_kit_settings());
        return arguments.front() == "check" ? runCheck(rest, programPath) : runNew(rest);
    }
    CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.action) {
        case CommandLineAction::showHelp:
            std::cout << usageText() << std::flush;
            return exit_success;
        case CommandLineAction::showVersion:
            std::cout << versionText() << std::endl;
            return exit_success;
        case CommandLineAction::reject:
            std::cerr << "hanashi: " << commandLine.error << "\n" << usageText() << std::flush;
            return exit_usage;
        case CommandLineAction::run:
            break;
    }
    const Options& options = commandLine.options;
    // The script --warp names is found now, while its path still means the caller's folder.
    std::optional<WarpTarget> warp;
    if (options.warp) {
        std::variant<WarpTarget, std::string> found = findWarpTarget(*options.warp);
        if (const std::string* fault = std::get_if<std::string>(&found)) {
            std::cerr << "hanashi: " << *fault << "\n" << usageText() << std::flush;
            return exit_usage;
        }
        warp = std::get<WarpTarget>(std::move(found));
    }
    const KitServices services(options.handheld   ? handheld_kit_settings()
                               : options.headless ? headless_kit_settings()
                                                  : desktop_kit_settings());
    catch_exit_signals();
    // The trace file is made before the working folder changes, so its path is the caller's. It
    // is written under a temporary name and takes its own only once the run has ended.
    std::optional<ReplacingFile> traceFile;
    OutputFileBuffer traceBuffer;
    std::ostream trace(&traceBuffer);
    if (options.trace) {
        traceFile.emplace(*options.trace);
        if (!traceFile->ready() || !traceBuffer.open(traceFile->path())) {
            const std::string& reason = traceFile->ready() ? traceBuffer.fault() : traceFile->fault();
            reportError("cannot write the trace file " + *options.trace + " (" + reason + ")");
            return exit_usage;
        }
    }
    int status = runWithOptions(options, programPath, options.trace ? &trace : nullptr, warp);
    if (options.trace) {
        const bool written = traceBuffer.close();
        if (!written || !traceFile->replaceTarget()) {
            const std::string& reason = written ? traceFile->fault() : traceBuffer.fault();
            reportError("cannot write the trace file " + *options.trace + " (" + reason + ")");
            status = status == exit_success ? exit_failure : status;
        }
    }
    // A log that went nowhere is a failed run, however the run itself went.
    std::cout.flush();
    if (!std::cout) {
        reportError("cannot write the log to standard output");
        status = status == exit_success ? exit_failure : status;
    }
    if (const int signal = exit_signal()) {
        status = 128 + signal;
    }
    return status;
}
