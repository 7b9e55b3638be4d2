/*
 * Finds the reader's folders from environment variables, with fallbacks below the home folder. The
 * data, configuration and state folders share baseFolder, while the pictures folder asks the
 * program xdg-user-dir through outputOf. Nothing is cached or created: each call looks again, and
 * an empty string means that no folder was found.
 */
#include "app/xdg_folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/spawn_program.h"

namespace {

std::optional<std::string> absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // An empty or relative value counts as unset, so callers go on to their fallback.
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::string(value);
}

// The standard output of `program argument` found through PATH, without its last line end;
// nothing when the program is missing or fails.
std::optional<std::string> outputOf(const char* program, const char* argument) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t child = spawn_program({.file = program,
                                       .words = {program, argument},
                                       .input = nothing,
                                       .output = pipeEnds[1],
                                       .lookup = ProgramLookup::onPath});
    if (nothing >= 0) {
        close(nothing);
    }
    // The parent's copy of the write end must close before the reading starts, or read would never
    // report the end of the output.
    close(pipeEnds[1]);
    const bool started = child > 0;
    std::string output;
    if (started) {
        char buffer[4096];
        ssize_t count;
        // Reads to the end before waiting, since a child that fills the pipe would block and never
        // exit. A read broken off by a signal is tried again.
        while ((count = read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
            if (count > 0) {
                output.append(buffer, static_cast<size_t>(count));
            } else if (errno != EINTR) {
                break;
            }
        }
    }
    close(pipeEnds[0]);
    if (!started) {
        return std::nullopt;
    }
    int status = 0;
    // Also collects a child whose output could not be read in full, so that no zombie stays
    // behind.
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
    // pw_dir points into the local buffer; the returned string copies it before the buffer goes.
    return found->pw_dir;
}

namespace {

// The folder the variable names when it is an absolute path, else the home folder's folder
// below; empty without a home folder.
std::string baseFolder(const char* variable, const char* belowHome) {
    if (std::optional<std::string> folder = absoluteVariable(variable)) {
        return *folder;
    }
    std::string home = homeFolder();
    return home.empty() ? home : home + belowHome;
}

}  // namespace

std::string dataHome() {
    return baseFolder("XDG_DATA_HOME", "/.local/share");
}

std::string configHome() {
    return baseFolder("XDG_CONFIG_HOME", "/.config");
}

std::string stateHome() {
    return baseFolder("XDG_STATE_HOME", "/.local/state");
}

std::string picturesFolder() {
    std::string home = homeFolder();
    std::optional<std::string> named = outputOf("xdg-user-dir", "PICTURES");
    // The answer must be an absolute path, as a relative one would depend on the working folder.
    if (named && named->starts_with('/') && *named != home) {
        return *named;
    }
    return home.empty() ? home : home + "/Pictures";
}
