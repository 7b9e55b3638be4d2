#pragma once
// The player in a real window on a virtual X display: Xvfb on a display number of its own
// choosing, hanashi started on it with its log kept, keys and clicks through xdotool, window
// grabs through ImageMagick's import, and the headless frame of the same presses to compare
// them with.
//
//   e2e::VirtualDisplay display;            // skip the test when display.missingTool() names one
//   e2e::PlayerWindow player(display, {"--root", root.path(), "--scale", "1"});
//   ASSERT_TRUE(player.waitForLog("Adding: novels/Tale"));
//   player.key("Return");
//   e2e::expectWindowShows(player, e2e::headlessFrame(root, "press cross\n"), 1);

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/find_on_path.h"
#include "e2e/hanashi_run.h"

namespace e2e {

using namespace std::chrono_literals;

// How long a key, a click or a window change takes to reach the player and its next frame,
// where no log line marks it.
constexpr std::chrono::milliseconds settle_time = 200ms;
constexpr int display_width = 1280;
constexpr int display_height = 800;

// A program started in the background, its standard output into a file, ended by SIGTERM
// (so that it tidies up, as Xvfb removes its lock) when the holder goes.
class BackgroundProgram {
public:
    BackgroundProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const std::string& outputPath,
                      int keepDescriptor = -1) {
        const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        child = support::spawnProgram({.file = program,
                                       .words = words,
                                       .environment = environment,
                                       .output = output,
                                       .error = output,
                                       .kept = keepDescriptor});
        if (output >= 0) {
            close(output);
        }
    }
    ~BackgroundProgram() {
        if (running()) {
            kill(child, SIGTERM);
            if (!waitForExit(5s)) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
        }
    }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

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

    // The exit status once the program has ended within `timeout`.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (running()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(20ms);
        }
        return exitStatus;
    }

private:
    pid_t child = -1;
    std::optional<int> exitStatus;
};

// Polls `condition` every 20 ms until it holds or `timeout` passes; answers whether it held.
inline bool waitUntil(std::chrono::milliseconds timeout, const auto& condition) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
}

// What a shell command line prints on standard output.
inline std::string commandOutput(const std::string& line) {
    std::string output;
    if (FILE* pipe = popen(line.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

// Xvfb with one 1280 x 800 screen of 24-bit colour, on the first display number it finds
// free (it writes the number through -displayfd), so that parallel tests never share one.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (const char* tool : {"Xvfb", "xdotool", "import"}) {
            if (!findOnPath(tool)) {
                missing = tool;
                return;
            }
        }
        int numberPipe[2];
        if (pipe(numberPipe) != 0) {
            ADD_FAILURE() << "cannot make a pipe for Xvfb";
            return;
        }
        server.emplace(*findOnPath("Xvfb"),
                       std::vector<std::string>{
                           "-displayfd", std::to_string(numberPipe[1]), "-screen", "0",
                           std::to_string(display_width) + "x" + std::to_string(display_height) + "x24",
                           "-nolisten", "tcp"},
                       std::vector<std::string>{}, workFolder.file("xvfb.log"), numberPipe[1]);
        close(numberPipe[1]);
        std::string digits;
        char c = 0;
        while (read(numberPipe[0], &c, 1) == 1 && c != '\n') {
            digits += c;
        }
        close(numberPipe[0]);
        if (digits.empty()) {
            ADD_FAILURE() << "Xvfb did not start: " << readAll(workFolder.file("xvfb.log"));
            return;
        }
        name = ":" + digits;
    }

    // The tool that is not on PATH, so that the test can skip; empty when all are there.
    const std::string& missingTool() const { return missing; }
    bool ready() const { return !name.empty(); }
    // The display's name, as DISPLAY takes it.
    const std::string& displayName() const { return name; }
    // Runs an X tool's command line on the display; answers whether it succeeded. A tool that
    // waits for a reader (import without a window to grab waits for a click) is stopped.
    bool run(const std::string& command) const {
        std::string line = "DISPLAY=" + name + " timeout 10 " + command + " > /dev/null 2>&1";
        return std::system(line.c_str()) == 0;
    }
    std::string output(const std::string& command) const {
        return commandOutput("DISPLAY=" + name + " timeout 10 " + command + " 2> /dev/null");
    }
    // A path in a folder that goes with the display, for grabs and logs.
    std::string file(const std::string& name) const { return workFolder.file(name); }

    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string missing;
    std::string name;
    FixtureRoot workFolder;
    std::optional<BackgroundProgram> server;
};

// hanashi in a window on the display, with its log in a file that the test can wait on.
class PlayerWindow {
public:
    PlayerWindow(const VirtualDisplay& display, const std::vector<std::string>& arguments)
        : display(display),
          logPath(display.file("player-" + std::to_string(++startCount()) + ".log")),
          // The X11 and D-Bus libraries that SDL loads keep a few allocations past SDL_Quit,
          // which a sanitizer build would report as leaks of the run. Each window remembers its
          // settings in a folder of its own, so that no run finds another's.
          program(HANASHI_BINARY, arguments,
                  {"DISPLAY=" + display.displayName(), "ASAN_OPTIONS=detect_leaks=0",
                   "XDG_CONFIG_HOME=" + logPath + ".config"},
                  logPath) {
        // SDL may make its window again for the renderer it picks, so the window to find is
        // the one there once the program has begun its log.
        waitUntil(20s,
                  [&] { return countLines(log(), "Scanning novels/ for novels") > 0 || !program.running(); });
        waitUntil(20s, [&] {
            std::string found = display.output("xdotool search --name '^Hanashi$'");
            windowId = found.substr(0, found.find('\n'));
            return !windowId.empty() || !program.running();
        });
        if (windowId.empty()) {
            ADD_FAILURE() << "no window named Hanashi appeared; its log: " << log();
        }
    }

    bool hasWindow() const { return !windowId.empty(); }
    const std::string& window() const { return windowId; }
    // What the player wrote on standard output and standard error so far.
    std::string log() const { return VirtualDisplay::readAll(logPath); }
    // Waits until the log holds `line` as a whole line `times` times.
    bool waitForLog(const std::string& line, int times = 1, std::chrono::milliseconds timeout = 10s) const {
        return waitUntil(timeout, [&] { return countLines(log(), line) >= times; });
    }
    static int countLines(const std::string& text, const std::string& line) {
        int count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            bool starts = at == 0 || text[at - 1] == '\n';
            bool ends = at + line.size() == text.size() || text[at + line.size()] == '\n';
            count += starts && ends;
        }
        return count;
    }

    // A key as xdotool names it ("Return", "space", "Escape", "Down", "ctrl+q", "F11"),
    // pressed and released, then the settle time.
    void key(const std::string& name) const {
        EXPECT_TRUE(display.run("xdotool key --window " + windowId + " " + name)) << name;
        std::this_thread::sleep_for(settle_time);
    }
    // Ctrl+Q, which is HOME: the exit status once the program has ended. The window may go
    // before xdotool has sent the last of the key's events, so xdotool's own answer means nothing.
    std::optional<int> quitWithCtrlQ() {
        display.run("xdotool key --window " + windowId + " ctrl+q");
        return program.waitForExit(10s);
    }
    // A mouse button clicked with the pointer over the window at (x, y) (1 left, 3 right, 4 and
    // 5 the wheel), then the settle time.
    void click(int button, int x = 100, int y = 100) const {
        EXPECT_TRUE(display.run("xdotool mousemove --window " + windowId + " " + std::to_string(x) + " " +
                                std::to_string(y) + " click " + std::to_string(button)));
        std::this_thread::sleep_for(settle_time);
    }
    // The pointer moved over the window to (x, y), then the settle time.
    void point(int x, int y) const {
        EXPECT_TRUE(display.run("xdotool mousemove --window " + windowId + " " + std::to_string(x) + " " +
                                std::to_string(y)));
        std::this_thread::sleep_for(settle_time);
    }
    // Gives the window a new size, as the reader's dragging or a window manager would.
    void resize(int width, int height) const {
        EXPECT_TRUE(display.run("xdotool windowsize " + windowId + " " + std::to_string(width) + " " +
                                std::to_string(height)));
    }
    void move(int x, int y) const {
        EXPECT_TRUE(display.run("xdotool windowmove " + windowId + " " + std::to_string(x) + " " +
                                std::to_string(y)));
    }
    // The window's content as it stands, read back from a PNG of ImageMagick's import.
    Picture grab() const { return grabWindow(windowId); }
    // The whole screen of the display.
    Picture grabScreen() const { return grabWindow("root"); }

private:
    static int& startCount() {
        static int count = 0;
        return count;
    }
    Picture grabWindow(const std::string& id) const {
        std::string path = display.file("grab.png");
        std::filesystem::remove(path);
        if (!display.run("import -window " + id + " png:" + path)) {
            return {};
        }
        return readPicture(path);
    }

    const VirtualDisplay& display;
    std::string logPath;
    BackgroundProgram program;
    std::string windowId;
};

// A novel "Tale" whose pages depend only on the presses that reach them: a gradient background
// (many colours of the 5:6:5 frame), then three pages of text. Answers false without convert.
inline bool writeTale(const FixtureRoot& root) {
    root.writeInfo("Tale", "title=Tale\n");
    root.writeScript("Tale", "bgload sky.png\ntext First page.\ntext Second page.\ntext The end.\n");
    std::filesystem::create_directories(root.novelFolder("Tale") + "/background");
    std::string picture = root.novelFolder("Tale") + "/background/sky.png";
    return std::system(("convert -size 480x272 gradient:'#ff8040-#2040c0' " + picture + " > /dev/null 2>&1")
                           .c_str()) == 0;
}

// The frame that a headless run of `padScript` on the same root leaves on the screen.
inline Picture headlessFrame(const FixtureRoot& root, const std::string& padScript) {
    std::string shot = root.file("headless.png");
    std::filesystem::remove(shot);
    RunResult run = runHanashi(
        {"--headless", "--root", root.path(), "--input", "-", "--screenshot", "last:" + shot}, padScript);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return readPicture(shot);
}

// Where the frame sits in an output of the given size: the largest whole multiple that fits,
// centred, as a reader expects it.
struct Placement {
    int scale;
    int x;
    int y;
};
inline Placement expectedPlacement(int width, int height) {
    int scale = std::max(1, std::min(width / 480, height / 272));
    return {scale, (width - 480 * scale) / 2, (height - 272 * scale) / 2};
}

// The pixels of `shown` that differ from the frame drawn at `placement`, black around it.
inline long differingPixels(const Picture& shown, const Picture& frame, Placement placement) {
    long differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            int frameX = x - placement.x;
            int frameY = y - placement.y;
            bool inside = frameX >= 0 && frameY >= 0 && frameX < frame.width * placement.scale &&
                          frameY < frame.height * placement.scale;
            uint32_t wanted =
                inside ? frame.colourAt(frameX / placement.scale, frameY / placement.scale) : 0xFF000000;
            differing += shown.colourAt(x, y) != wanted;
        }
    }
    return differing;
}

// Grabs `grab()` until it shows `frame` at the placement its size calls for, or ten seconds
// pass; then expects it to. The player's next frame may still be on its way when the log line
// of a step appears, so the grab is taken again until it settles.
inline void expectShows(const auto& grab, const Picture& frame, const std::string& step) {
    ASSERT_EQ(frame.width, 480) << step << ": no headless frame";
    Picture shown;
    long differing = -1;
    waitUntil(10s, [&] {
        shown = grab();
        if (shown.width == 0) {
            return false;
        }
        differing = differingPixels(shown, frame, expectedPlacement(shown.width, shown.height));
        return differing == 0;
    });
    ASSERT_GT(shown.width, 0) << step << ": no grab";
    Placement placement = expectedPlacement(shown.width, shown.height);
    EXPECT_EQ(differing, 0) << step << ": " << differing << " pixels of the " << shown.width << " x "
                            << shown.height << " grab differ from the frame at " << placement.scale << "x, ("
                            << placement.x << ", " << placement.y << ")";
}

inline void expectWindowShows(const PlayerWindow& player, const Picture& frame, const std::string& step) {
    expectShows([&] { return player.grab(); }, frame, step);
}

}  // namespace e2e
