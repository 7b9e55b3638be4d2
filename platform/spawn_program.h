#pragma once
// Starting another program through posix_spawn, so that nothing of the caller runs in the child
// between fork and exec: a program with threads may not allocate or take a lock there.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

enum class ProgramLookup { asGiven, onPath };

struct SpawnRequest {
    std::string file{};
    std::vector<std::string> words{};        // argument 0 first
    std::vector<std::string> environment{};  // "NAME=value", over the caller's own
    // Descriptors of the caller given to the child as its standard input, output and error; -1
    // leaves it the caller's own.
    int input = -1;
    int output = -1;
    int error = -1;
    std::vector<int> closed{};  // descriptors the child does not keep, its standard ones among them
    // Descriptors the child starts with a file opened write-only on them, once the rest is set.
    std::vector<std::pair<int, std::string>> writingTo{};
    int kept = -1;  // a descriptor the child keeps across exec, close-on-exec or not
    ProgramLookup lookup = ProgramLookup::asGiven;
    // Descriptors of the caller given to the child under another number (caller's, child's),
    // after the standard ones; no caller's descriptor may be another's number in the child.
    std::vector<std::pair<int, int>> renumbered{};
    // The child closes every descriptor from this one up, once the rest is set; -1 closes none.
    int closedFrom = -1;
};

// Starts the program as the request says; its process id, or -1 when it cannot be started.
pid_t spawn_program(const SpawnRequest& request);
