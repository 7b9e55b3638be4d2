#pragma once
// A program started in the background for an end-to-end test (a display server, the player
// in a window), ended when the holder goes if it has not ended by itself.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// The full path of a program found on PATH, or nothing.
inline std::optional<std::string> findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t colon = folders.find(':', start);
        std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    return std::nullopt;
}

class ChildProcess {
public:
    // Starts program with arguments, its output thrown away, with the variables of
    // `environment` ("NAME=value") set on top of this process's own.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {}) {
        child = fork();
        if (child != 0) {
            return;
        }
        for (const std::string& variable : environment) {
            putenv(const_cast<char*>(variable.c_str()));
        }
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ~ChildProcess() {
        if (running()) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status once the program has ended within `timeout`; nothing while it runs on.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (running()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return exitStatus;
    }

    bool running() {
        if (child <= 0 || exitStatus) {
            return false;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) != child) {
            return true;
        }
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }

private:
    pid_t child = -1;
    std::optional<int> exitStatus;
};

}  // namespace e2e
