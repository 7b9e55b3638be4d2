/*
 * Turns a SpawnRequest into posix_spawn's file actions, argument list and environment, then starts
 * the child. The actions run in the child in the order they are added here, so that order is part
 * of the behaviour. The strings behind argv and envp live in local vectors until the spawn call
 * returns.
 */
#include "platform/spawn_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

namespace {

// The caller's environment with the variables given put in place of any of the same name.
std::vector<std::string> environmentWith(const std::vector<std::string>& variables) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string existing = *entry;
        // The name keeps its equals sign, so a given "HOMEDIR=/x" does not replace the caller's
        // "HOME=/y".
        const std::string name = existing.substr(0, existing.find('=') + 1);
        bool replaced = false;
        for (const std::string& variable : variables) {
            replaced = replaced || variable.starts_with(name);
        }
        if (!replaced) {
            result.push_back(existing);
        }
    }
    result.insert(result.end(), variables.begin(), variables.end());
    return result;
}

// The pointers borrow the strings' storage, so words must stay alive and unchanged while they are
// used. The closing null marks the end of the list for exec.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Destroys the actions only if their initialisation succeeded; callers must check ready before
// adding any.
class FileActions {
public:
    FileActions() { ready = posix_spawn_file_actions_init(&actions) == 0; }
    ~FileActions() {
        if (ready) {
            posix_spawn_file_actions_destroy(&actions);
        }
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    posix_spawn_file_actions_t actions;
    bool ready = false;
};

}  // namespace

pid_t spawn_program(const SpawnRequest& request) {
    FileActions file;
    if (!file.ready) {
        return -1;
    }
    posix_spawn_file_actions_t* actions = &file.actions;
    const int standard[] = {request.input, request.output, request.error};
    for (int target = 0; target < 3; ++target) {
        if (standard[target] >= 0) {
            posix_spawn_file_actions_adddup2(actions, standard[target], target);
        }
    }
    for (const auto& [from, to] : request.renumbered) {
        posix_spawn_file_actions_adddup2(actions, from, to);
    }
    // Closing comes after the duplications, so a descriptor can be handed on under a new number
    // and then dropped under its old one.
    for (const int descriptor : request.closed) {
        posix_spawn_file_actions_addclose(actions, descriptor);
    }
    for (const auto& [descriptor, path] : request.writingTo) {
        // Without O_CREAT the path must already exist.
        posix_spawn_file_actions_addopen(actions, descriptor, path.c_str(), O_WRONLY, 0);
    }
    // A descriptor duplicated onto itself loses its close-on-exec mark.
    if (request.kept >= 0) {
        posix_spawn_file_actions_adddup2(actions, request.kept, request.kept);
    }
    // Added last, because it also closes descriptors set up above: a closedFrom of 3 leaves only
    // 0, 1 and 2.
    if (request.closedFrom >= 0) {
        posix_spawn_file_actions_addclosefrom_np(actions, request.closedFrom);
    }
    std::vector<std::string> words = request.words;
    std::vector<std::string> variables = environmentWith(request.environment);
    const std::vector<char*> argv = pointersTo(words);
    const std::vector<char*> envp = pointersTo(variables);
    pid_t child = -1;
    const int failed =
        request.lookup == ProgramLookup::onPath
            ? posix_spawnp(&child, request.file.c_str(), actions, nullptr, argv.data(), envp.data())
            : posix_spawn(&child, request.file.c_str(), actions, nullptr, argv.data(), envp.data());
    // posix_spawn returns an error number instead of setting errno, and child is not to be relied
    // on after a failure.
    return failed == 0 ? child : -1;
}
