#pragma once
// Runs a piece of code in a forked child, so that a crash, a hang or a runaway allocation is
// seen by the test instead of ending it, and measures how far the child's peak memory rose.

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "test_time_scale.h"

namespace probe {

struct Outcome {
    bool exited = false;             // false: ended by a signal (a crash, or SIGALRM for a hang)
    int status = -1;                 // the body's answer where it exited, else the signal
    long peak_growth_kilobytes = 0;  // peak resident memory over what the child started with
};

// The process's peak resident memory (VmHWM); 0 where /proc does not tell.
inline long peak_resident_kilobytes() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmHWM:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}

// A forked child inherits its parent's peak and the free memory of its heap, which allocations
// would reuse unseen; this returns that memory and brings the peak down to what is left.
inline void reset_peak_resident() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The body's answer (0 to 255) becomes the child's exit status; it is stopped after `seconds`
// (times test_time_scale).
inline Outcome run_in_child(const std::function<int()>& body, unsigned seconds = 20) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm(seconds * test_time_scale);
        reset_peak_resident();
        const long before = peak_resident_kilobytes();
        const int answer = body();
        const long growth = peak_resident_kilobytes() - before;
        (void)!write(channel[1], &growth, sizeof growth);
        _exit(answer);
    }
    close(channel[1]);
    Outcome outcome;
    int status = 0;
    waitpid(child, &status, 0);
    long growth = 0;
    if (read(channel[0], &growth, sizeof growth) == sizeof growth) {
        outcome.peak_growth_kilobytes = growth;
    }
    close(channel[0]);
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return outcome;
}

}  // namespace probe
