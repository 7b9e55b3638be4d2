/*
 * Settles the working folder of the run, and from that choice the places for screenshots and
 * saves. A given root is entered directly; otherwise the program's own folder is entered first and
 * kept if it holds novels/, and the reader's data folder is the last resort. Later code can
 * therefore use paths relative to the working folder. The RootKind answered here is what the two
 * folder functions at the end take.
 */
#include "app/root_folder.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/error_report.h"
#include "app/xdg_folders.h"
#include "platform/console.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* novels_folder = "novels";

// Links every novel of the installed demo folder into `novels`, by its name there.
void linkDemoNovels(const fs::path& demos, const fs::path& novels) {
    // True once at least one link was made; it picks the closing message.
    bool linked = false;
    for (const std::string& name : list_directory(demos.string())) {
        if (name == "." || name == "..") {
            continue;
        }
        std::error_code fault;
        // A name that cannot be linked is reported and the loop goes on, so one failure does not
        // cost the reader the other demos.
        fs::create_directory_symlink(demos / name, novels / name, fault);
        if (fault) {
            reportError("cannot link the demo novel " + (demos / name).string() + " into " + novels.string() +
                        ": " + fault.message());
        }
        linked = linked || !fault;
    }
    if (linked) {
        std::cout << "Made " << novels.string() << " with a link to each demo novel in " << demos.string()
                  << std::endl;
    } else {
        std::cout << "Made " << novels.string() << "; there are no demo novels in " << demos.string()
                  << " to link" << std::endl;
    }
}

// Enters $XDG_DATA_HOME/hanashi, making it and its novels/ with the demo links when there is
// no novels/ yet. The demo novels lie where the install put them, beside the program's folder,
// which is the working folder on entry.
std::optional<RootKind> enterReaderData() {
    // The leading :: is needed because the variable of the same name hides the function from its
    // own declaration on.
    std::string dataHome = ::dataHome();
    if (dataHome.empty()) {
        reportError("no novels/ beside the program, and no home folder to keep novels in");
        return std::nullopt;
    }
    std::error_code fault;
    const fs::path folder = fs::path(dataHome) / "hanashi";
    const fs::path novels = folder / novels_folder;
    std::cout << "No novels/ beside the program; reading the novels in " << novels.string() << std::endl;
    // The demo links are made only together with the folder. A reader who later removes some
    // links, or empties novels/, does not get them back on the next start.
    if (!fs::exists(novels, fault)) {
        fs::create_directories(novels, fault);
        if (fault) {
            reportError("cannot make the novels folder " + novels.string() + ": " + fault.message());
            return std::nullopt;
        }
        // Has to be worked out before the working folder changes below, since the demos are found
        // relative to the program's folder.
        const fs::path demos =
            (fs::current_path(fault) / HANASHI_DEMO_NOVELS_FROM_PROGRAM).lexically_normal();
        linkDemoNovels(demos, novels);
    }
    fs::current_path(folder, fault);
    if (fault) {
        reportError("cannot use " + folder.string() + " as the root folder: " + fault.message());
        return std::nullopt;
    }
    return RootKind::readerData;
}

}  // namespace

std::optional<RootKind> enterRootFolder(const std::optional<std::string>& root, std::string programPath) {
    if (root) {
        std::error_code fault;
        // A relative root is taken from the folder the program was started in, as nothing has
        // moved yet.
        fs::current_path(*root, fault);
        if (fault) {
            reportError("cannot use " + *root + " as the root folder: " + fault.message());
            return std::nullopt;
        }
        return RootKind::given;
    }
    // Started through PATH, argv[0] names no folder; the kernel still knows the program file.
    if (programPath.find('/') == std::string::npos) {
        std::error_code fault;
        fs::path executable = fs::read_symlink("/proc/self/exe", fault);
        // If the link cannot be read, programPath stays as it was and the step below decides.
        if (!fault) {
            programPath = executable.string();
        }
    }
    if (!change_to_program_folder(programPath)) {
        reportError("cannot enter the folder of the program file " + programPath);
        return std::nullopt;
    }
    // The name is relative, so this looks beside the program only because its folder has just been
    // entered.
    if (file_status(novels_folder)) {
        return RootKind::programFolder;
    }
    return enterReaderData();
}

std::string screenshotFolderFor(RootKind root) {
    if (root == RootKind::readerData) {
        std::string pictures = picturesFolder();
        // Without a pictures folder this falls through to the relative path, which then lies in
        // the reader's data folder.
        if (!pictures.empty()) {
            return pictures + "/Hanashi";
        }
    }
    return "screenshots";
}

std::string savesFolderFor(RootKind root) {
    if (root == RootKind::readerData) {
        std::string state = stateHome();
        if (!state.empty()) {
            return state + "/hanashi/saves";
        }
    }
    // Relative, so it means the saves/ folder of whichever root was entered and must be used after
    // enterRootFolder.
    return "saves";
}
