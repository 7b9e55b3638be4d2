#pragma once
// Runs a piece of code in a forked child, so that a crash, a hang or a runaway allocation is
// seen by the test instead of ending it, and measures how far the child's peak memory rose.

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "address_space_cap.h"
#include "test_time_scale.h"

namespace probe {

struct Outcome {
    bool exited = false;             // false: ended by a signal (a crash, or SIGALRM for a hang)
    int status = -1;                 // the body's answer where it exited, else the signal
    long peak_growth_kilobytes = 0;  // peak resident memory over what the child started with
};

// A figure of the process's /proc/self/status in kilobytes, "VmHWM:" for instance; 0 where it
// does not tell.
inline long status_kilobytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == name) {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}

// The process's peak resident memory (VmHWM); 0 where /proc does not tell.
inline long peak_resident_kilobytes() {
    return status_kilobytes("VmHWM:");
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

// The status of a capped child where the cap does not hold: an emulator keeps the guest's
// address-space limit to itself, and a sanitizer's shadow memory does not fit under one.
inline constexpr int cap_not_enforced = 77;

// As run_in_child, with the child's address space capped at what it holds already plus
// `headroom` bytes, so that an allocation past that fails as it would on a machine without
// the memory.
inline Outcome run_in_capped_child(const std::function<int()>& body, std::size_t headroom) {
    return run_in_child([&] {
        if (!address_space_can_be_capped) {
            return cap_not_enforced;
        }
        const rlim_t size = static_cast<rlim_t>(status_kilobytes("VmSize:")) * 1024 + headroom;
        const rlimit cap{size, size};
        if (setrlimit(RLIMIT_AS, &cap) != 0) {
            return cap_not_enforced;
        }
        void* past_the_cap = std::malloc(headroom * 2);
        if (past_the_cap != nullptr) {
            std::free(past_the_cap);
            return cap_not_enforced;
        }
        return body();
    });
}

}  // namespace probe
