#pragma once
// Runs that need a user whom permissions stop: as root, whom chmod does not stop, the program
// starts through setpriv as the unprivileged user "nobody" (65534); as any other user it starts
// as it is.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/find_on_path.h"
#include "e2e/hanashi_run.h"

namespace e2e {

constexpr uid_t unprivileged_user = 65534;

// This build's hanashi as a user whom permissions stop; nothing where the test runs as root and
// setpriv is missing.
inline std::optional<ProgramStart> builtProgramAsUnprivilegedUser() {
    const ProgramStart start = builtProgram();
    if (geteuid() != 0) {
        return start;
    }
    const std::optional<std::string> setpriv = findOnPath("setpriv");
    if (!setpriv) {
        return std::nullopt;
    }
    const std::string id = std::to_string(unprivileged_user);
    std::vector<std::string> words = {*setpriv, "--reuid=" + id, "--regid=" + id, "--clear-groups",
                                      start.file};
    words.insert(words.end(), start.words.begin() + 1, start.words.end());
    return ProgramStart{*setpriv, words};
}

// Lets the run's user own path and enter the fixture's root, which mkdtemp made for its own user
// only; the test's own user owns everything already.
inline void handToTheRunsUser(const FixtureRoot& root, const std::vector<std::string>& paths) {
    std::filesystem::permissions(
        root.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                         std::filesystem::perms::others_exec);
    if (geteuid() == 0) {
        for (const std::string& path : paths) {
            if (lchown(path.c_str(), unprivileged_user, unprivileged_user) != 0) {
                ADD_FAILURE() << "cannot give " << path << " to the unprivileged user";
            }
        }
    }
}

}  // namespace e2e
