#include "app/xdg_folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

extern char** environ;

namespace {

std::optional<std::string> absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::string(value);
}

// The standard output of `program argument` found through PATH, without its last line end;
// nothing when the program is missing or fails.
std::optional<std::string> outputOf(const char* program, const char* argument) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    pid_t child = 0;
    int fault = posix_spawnp(&child, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    if (fault == 0) {
        char buffer[4096];
        ssize_t count;
        while ((count = read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
            if (count > 0) {
                output.append(buffer, static_cast<size_t>(count));
            } else if (errno != EINTR) {
                break;
            }
        }
    }
    close(pipeEnds[0]);
    if (fault != 0) {
        return std::nullopt;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    if (output.ends_with('\n')) {
        output.pop_back();
    }
    return output;
}

}  // namespace

std::string homeFolder() {
    if (std::optional<std::string> home = absoluteVariable("HOME")) {
        return *home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return "";
    }
    return found->pw_dir;
}

std::string dataHome() {
    if (std::optional<std::string> dataHome = absoluteVariable("XDG_DATA_HOME")) {
        return *dataHome;
    }
    std::string home = homeFolder();
    return home.empty() ? home : home + "/.local/share";
}

std::string stateHome() {
    if (std::optional<std::string> stateHome = absoluteVariable("XDG_STATE_HOME")) {
        return *stateHome;
    }
    std::string home = homeFolder();
    return home.empty() ? home : home + "/.local/state";
}

std::string picturesFolder() {
    std::string home = homeFolder();
    std::optional<std::string> named = outputOf("xdg-user-dir", "PICTURES");
    if (named && named->starts_with('/') && *named != home) {
        return *named;
    }
    return home.empty() ? home : home + "/Pictures";
}
