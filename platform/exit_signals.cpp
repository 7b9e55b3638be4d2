#include "platform/exit_signals.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>

#include "platform/kit.h"

namespace {

std::atomic<int> received_signal = 0;
std::atomic<bool> ending = false;

// Only lock-free atomics, so that the handler reads them safely on any thread at any moment.
// Enough for a storyboard's page writers, each with its file under way, and the run's other output.
std::array<std::atomic<const char*>, most_unfinished_files> unfinished_files{};

void on_exit_signal(int number) {
    int none = 0;
    if (received_signal.compare_exchange_strong(none, number)) {
        quit = true;
        return;
    }
    // Every later write to a closed pipe raises SIGPIPE again; the write fails, and that is all.
    if (number == SIGPIPE) {
        return;
    }
    // Writers on other threads go on meanwhile, but begin no file once they see the end: a
    // second pass a moment later takes the files they were making at the first.
    ending = true;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass > 0) {
            const timespec moment{0, 20'000'000};
            nanosleep(&moment, nullptr);
        }
        for (const std::atomic<const char*>& file : unfinished_files) {
            if (const char* path = file.load()) {
                unlink(path);
            }
        }
    }
    signal(number, SIG_DFL);
    raise(number);
}

}  // namespace

void catch_exit_signals() {
    struct sigaction action {};
    action.sa_handler = on_exit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        sigaction(number, &action, nullptr);
    }
}

int exit_signal() {
    return received_signal;
}

void remove_at_a_second_signal(const char* path) {
    for (std::atomic<const char*>& file : unfinished_files) {
        const char* empty = nullptr;
        if (file.compare_exchange_strong(empty, path)) {
            return;
        }
    }
}

void keep_at_a_second_signal(const char* path) {
    for (std::atomic<const char*>& file : unfinished_files) {
        const char* expected = path;
        if (file.compare_exchange_strong(expected, nullptr)) {
            return;
        }
    }
}

bool ending_at_once() {
    return ending;
}
