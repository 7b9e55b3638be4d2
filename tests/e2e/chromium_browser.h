#pragma once
// Debian's Chromium for the tests of the web pages the program writes: headless, on a profile
// of its own, with everything that would reach the network off (the machine may have none).
// A screenshot of a page, and a DevTools session over a pipe that lists every request a page
// makes while it loads.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/find_on_path.h"
#include "e2e/hanashi_run.h"
#include "support/spawn.h"
#include "test_time_scale.h"

namespace e2e {

inline std::optional<std::string> chromiumProgram() {
    return findOnPath("chromium");
}

// The flags of every run: profile is a fresh folder for the browser's own files. As root
// Chromium's sandbox cannot start, so it is left out there only.
inline std::vector<std::string> chromiumFlags(const std::string& profile) {
    std::vector<std::string> flags = {"--headless",
                                      "--disable-gpu",
                                      "--disable-quic",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--user-data-dir=" + profile,
                                      "--force-device-scale-factor=1",
                                      "--hide-scrollbars"};
    if (geteuid() == 0) {
        flags.push_back("--no-sandbox");
    }
    return flags;
}

inline std::string fileUrl(const std::string& path) {
    return "file://" + path;
}

// A DevTools session with a headless Chromium over --remote-debugging-pipe: it reads commands
// on descriptor 3 and writes answers and events on descriptor 4, each a JSON text ending in NUL.
class ChromiumSession {
public:
    ChromiumSession(const std::string& program, const std::string& profile) {
        int commands[2];
        int answers[2];
        if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "cannot make pipes";
            return;
        }
        std::vector<std::string> words = {program};
        const std::vector<std::string> flags = chromiumFlags(profile);
        words.insert(words.end(), flags.begin(), flags.end());
        words.push_back("--remote-debugging-pipe");
        // The browser's ends are moved above the numbers they are to become in it, so that
        // giving one its number closes no other.
        const int commandsIn = fcntl(commands[0], F_DUPFD_CLOEXEC, 10);
        const int answersOut = fcntl(answers[1], F_DUPFD_CLOEXEC, 10);
        const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
        close(commands[0]);
        close(answers[1]);
        child = support::spawnProgram({.file = program,
                                       .words = words,
                                       .input = nothing,
                                       .output = nothing,
                                       .error = nothing,
                                       .renumbered = {{commandsIn, 3}, {answersOut, 4}},
                                       .closedFrom = 5});
        for (const int descriptor : {commandsIn, answersOut, nothing}) {
            if (descriptor >= 0) {
                close(descriptor);
            }
        }
        if (child < 0) {
            ADD_FAILURE() << "cannot start " << program;
        }
        toBrowser = commands[1];
        fromBrowser = answers[0];
        signal(SIGPIPE, SIG_IGN);
    }

    ~ChromiumSession() {
        if (toBrowser >= 0) {
            send({{"id", ++lastId}, {"method", "Browser.close"}});
            close(toBrowser);
        }
        if (fromBrowser >= 0) {
            close(fromBrowser);
        }
        if (child > 0) {
            // Browser.close ends it at once; a browser that hangs is not left behind.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            int status = 0;
            while (waitpid(child, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    kill(child, SIGKILL);
                    waitpid(child, &status, 0);
                    break;
                }
                usleep(10000);
            }
        }
    }
    ChromiumSession(const ChromiumSession&) = delete;
    ChromiumSession& operator=(const ChromiumSession&) = delete;

    // Opens url in a new tab and answers the URL of every request made until its load event;
    // nothing when the browser does not answer in time.
    std::optional<std::vector<std::string>> requestsWhileLoading(const std::string& url) {
        if (!openPage(url)) {
            return std::nullopt;
        }
        return requests;
    }

    // Opens url in a new tab of the given size and waits for its load event; false when the
    // browser does not answer in time.
    bool openPage(const std::string& url, int width = 800, int height = 600) {
        const auto target = call("Target.createTarget", {{"url", "about:blank"}});
        if (!target) {
            return false;
        }
        const auto attached =
            call("Target.attachToTarget", {{"targetId", (*target)["targetId"]}, {"flatten", true}});
        if (!attached) {
            return false;
        }
        session = (*attached)["sessionId"].get<std::string>();
        if (!call("Network.enable", nlohmann::json::object()) ||
            !call("Page.enable", nlohmann::json::object()) ||
            !call("Emulation.setDeviceMetricsOverride",
                  {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}}) ||
            !call("Page.navigate", {{"url", url}})) {
            return false;
        }
        while (!loaded) {
            if (!handle(receive())) {
                return false;
            }
        }
        return true;
    }

    // The value of a JavaScript expression in the open page, awaited where it is a promise;
    // nothing where it throws or the browser does not answer.
    std::optional<nlohmann::json> evaluate(const std::string& expression) {
        const auto result =
            call("Runtime.evaluate",
                 {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}});
        if (!result || result->contains("exceptionDetails")) {
            ADD_FAILURE() << expression << ": " << (result ? result->dump() : "no answer");
            return std::nullopt;
        }
        return (*result)["result"].value("value", nlohmann::json());
    }

    // One input event of the DevTools protocol (Input.dispatchMouseEvent, ...); false where the
    // browser refuses it.
    bool dispatch(const std::string& method, const nlohmann::json& parameters) {
        return call(method, parameters).has_value();
    }

    // A key pressed and let go, by its place on the keyboard ("Enter", "Escape", "KeyX").
    bool pressKey(const std::string& code, const std::string& key) {
        for (const char* type : {"keyDown", "keyUp"}) {
            if (!call("Input.dispatchKeyEvent", {{"type", type}, {"code", code}, {"key", key}})) {
                return false;
            }
        }
        return true;
    }

private:
    std::optional<nlohmann::json> call(const std::string& method, const nlohmann::json& parameters) {
        nlohmann::json command = {{"id", ++lastId}, {"method", method}, {"params", parameters}};
        if (!session.empty()) {
            command["sessionId"] = session;
        }
        if (!send(command)) {
            return std::nullopt;
        }
        while (true) {
            const std::optional<nlohmann::json> message = receive();
            if (!message) {
                return std::nullopt;
            }
            if (message->contains("id") && (*message)["id"] == lastId) {
                if (message->contains("error")) {
                    ADD_FAILURE() << method << ": " << message->dump();
                    return std::nullopt;
                }
                return (*message)["result"];
            }
            handle(message);
        }
    }

    bool handle(const std::optional<nlohmann::json>& message) {
        if (!message) {
            return false;
        }
        const std::string method = message->value("method", "");
        if (method == "Network.requestWillBeSent") {
            requests.push_back((*message)["params"]["request"]["url"].get<std::string>());
        } else if (method == "Page.loadEventFired") {
            loaded = true;
        }
        return true;
    }

    bool send(const nlohmann::json& command) {
        const std::string text = command.dump() + '\0';
        for (std::size_t written = 0; written < text.size();) {
            const ssize_t count = write(toBrowser, text.data() + written, text.size() - written);
            if (count <= 0) {
                ADD_FAILURE() << "Chromium stopped reading its commands";
                return false;
            }
            written += static_cast<std::size_t>(count);
        }
        return true;
    }

    std::optional<nlohmann::json> receive() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30) * test_time_scale;
        while (pending.find('\0') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd watched{fromBrowser, POLLIN, 0};
            if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
                ADD_FAILURE() << "Chromium did not answer in time";
                return std::nullopt;
            }
            char buffer[65536];
            const ssize_t count = read(fromBrowser, buffer, sizeof buffer);
            if (count <= 0) {
                ADD_FAILURE() << "Chromium ended before it answered";
                return std::nullopt;
            }
            pending.append(buffer, static_cast<std::size_t>(count));
        }
        const std::size_t end = pending.find('\0');
        nlohmann::json message = nlohmann::json::parse(pending.substr(0, end), nullptr, false);
        pending.erase(0, end + 1);
        return message;
    }

    pid_t child = -1;
    int toBrowser = -1;
    int fromBrowser = -1;
    int lastId = 0;
    std::string session;
    std::string pending;
    std::vector<std::string> requests;
    bool loaded = false;
};

}  // namespace e2e
