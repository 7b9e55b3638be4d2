#pragma once
// Starting a program from a test: through posix_spawn, so that nothing of the test program runs
// in the child between fork and exec. A test program has threads of its own, and a child of it
// may not allocate or change its environment before exec.

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/types.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace e2e {

struct SpawnRequest {
    std::string file{};
    std::vector<std::string> words{};        // argument 0 first
    std::vector<std::string> environment{};  // "NAME=value", over the test's own
    // Descriptors of the test given to the child as its standard input, output and error; -1
    // leaves it the test's own.
    int input = -1;
    int output = -1;
    int error = -1;
    std::vector<int> closed{};  // descriptors the child does not keep, its standard ones among them
    // Descriptors the child starts with a file opened write-only on them, once the rest is set.
    std::vector<std::pair<int, std::string>> writingTo{};
    int kept = -1;  // a descriptor the child keeps across exec, close-on-exec or not
};

namespace detail {

// The test's environment with the variables given put in place of any of the same name.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& variables) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string existing = *entry;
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

inline std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace detail

// Starts the program as the request says; its process id, or -1 when it cannot be started.
inline pid_t spawnProgram(const SpawnRequest& request) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return -1;
    }
    const int standard[] = {request.input, request.output, request.error};
    for (int target = 0; target < 3; ++target) {
        if (standard[target] >= 0) {
            posix_spawn_file_actions_adddup2(&actions, standard[target], target);
        }
    }
    for (const int descriptor : request.closed) {
        posix_spawn_file_actions_addclose(&actions, descriptor);
    }
    for (const auto& [descriptor, path] : request.writingTo) {
        posix_spawn_file_actions_addopen(&actions, descriptor, path.c_str(), O_WRONLY, 0);
    }
    // A descriptor duplicated onto itself loses its close-on-exec mark.
    if (request.kept >= 0) {
        posix_spawn_file_actions_adddup2(&actions, request.kept, request.kept);
    }
    std::vector<std::string> words = request.words;
    std::vector<std::string> variables = detail::environmentWith(request.environment);
    const std::vector<char*> argv = detail::pointersTo(words);
    const std::vector<char*> envp = detail::pointersTo(variables);
    // The child runs on the test's memory until exec, and the kernel counts that memory's peak as
    // the child's: the test's own peak (its fixtures built) comes down to what it holds now.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    pid_t child = -1;
    const int failed = posix_spawn(&child, request.file.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : -1;
}

}  // namespace e2e
