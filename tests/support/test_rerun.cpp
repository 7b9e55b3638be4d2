#include "support/test_rerun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/spawn.h"
#include "support/temp_folder.h"

namespace support {

namespace {

// The user and group nobody, as Debian numbers them.
constexpr uid_t nobodyUser = 65534;
constexpr gid_t nobodyGroup = 65534;
// What setpriv answers when it cannot run the program it is given.
constexpr int cannotExecute = 127;

}  // namespace

bool runsAsRoot() {
    return geteuid() == 0;
}

std::optional<TestRun> runTestsAgain(const std::string& filter, const std::vector<std::string>& environment,
                                     RunAs user) {
    const TempFolder folder("hanashi-rerun");
    const std::filesystem::path outputFile = folder.write("output", "");
    const int output = open(outputFile.c_str(), O_WRONLY | O_CLOEXEC);
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    // A build for another CPU runs its programs through the emulator HANASHI_EMULATOR names
    // (its words separated by ';'), since no binfmt handler can be relied on to do that.
    std::vector<std::string> words;
    std::istringstream emulator(HANASHI_EMULATOR);
    for (std::string word; std::getline(emulator, word, ';');) {
        words.push_back(word);
    }
    words.insert(words.end(), {program, "--gtest_filter=" + filter});
    SpawnRequest request{
        .file = words.front(), .words = words, .environment = environment, .output = output, .error = output};
    if (user == RunAs::unprivilegedUser) {
        // nobody passes through the root-owned folder into one of its own.
        std::filesystem::permissions(folder.path(),
                                     std::filesystem::perms::group_exec | std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        const std::filesystem::path own = folder.path("nobody");
        std::filesystem::create_directory(own);
        if (chown(own.c_str(), nobodyUser, nobodyGroup) != 0) {
            close(output);
            return std::nullopt;
        }
        request.file = "setpriv";
        request.lookup = ProgramLookup::onPath;
        request.words.insert(request.words.begin(),
                             {"setpriv", "--reuid=" + std::to_string(nobodyUser),
                              "--regid=" + std::to_string(nobodyGroup), "--clear-groups"});
        request.environment.push_back("TMPDIR=" + own.string());
    }
    const pid_t child = spawnProgram(request);
    if (output >= 0) {
        close(output);
    }
    if (child < 0) {
        return std::nullopt;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    TestRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (user == RunAs::unprivilegedUser && run.exitStatus == cannotExecute) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << std::ifstream(outputFile).rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace support
