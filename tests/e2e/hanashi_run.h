#pragma once
// Runs the built hanashi on fixture novels: a temporary root folder to fill with novels, a way
// to run the binary on it with arguments and a pad script, and readers for what the run left
// behind (trace lines, screenshot pixels).
//
//   FixtureRoot root;
//   root.writeInfo("demo", "title=Demo\n");
//   root.writeScript("demo", "text Hello\n");
//   RunResult run = runHanashi({"--headless", "--root", root.path(), "--input", "-",
//                               "--trace", root.file("t.txt")}, "press cross\n");
//   EXPECT_EQ(run.exitStatus, 0);
//   std::vector<std::string> lines = readLines(root.file("t.txt"));

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "log_lines.h"
#include "support/read_picture.h"
#include "support/spawn.h"
#include "support/temp_folder.h"
#include "test_time_scale.h"

namespace e2e {

// A temporary folder of the test's own holding an empty novels/, removed with all it holds when
// the fixture goes.
class FixtureRoot {
public:
    FixtureRoot() { std::filesystem::create_directories(root / "novels"); }

    // The root folder, as --root takes it.
    std::string path() const { return root.string(); }
    // A path inside the root folder (for traces, screenshots, inputs).
    std::string file(const std::string& relative) const { return (root / relative).string(); }
    // The folder of the novel `novel` inside novels/, made if missing.
    std::string novelFolder(const std::string& novel) const {
        std::filesystem::path folder = root / "novels" / novel;
        std::filesystem::create_directories(folder);
        return folder.string();
    }

    // Writes bytes to a path inside the root folder, making its folders.
    void writeFile(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        if (!out) {
            ADD_FAILURE() << "cannot write " << path;
        }
    }
    // novels/<novel>/info.txt
    void writeInfo(const std::string& novel, const std::string& text) const {
        writeFile("novels/" + novel + "/info.txt", text);
    }
    // novels/<novel>/script/<name>
    void writeScript(const std::string& novel, const std::string& text,
                     const std::string& name = "main.scr") const {
        writeFile("novels/" + novel + "/script/" + name, text);
    }
    // Copies a picture into novels/<novel>/<relative>, e.g. "background/bg.png" or "thumbnail.png".
    void copyPicture(const std::string& novel, const std::string& source, const std::string& relative) const {
        std::filesystem::path target = root / "novels" / novel / relative;
        std::filesystem::create_directories(target.parent_path());
        std::error_code fault;
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, fault);
        if (fault) {
            ADD_FAILURE() << "cannot copy " << source << " to " << target << ": " << fault.message();
        }
    }

private:
    support::TempFolder folder{"hanashi-e2e"};
    std::filesystem::path root = folder.path();
};

struct RunResult {
    int exitStatus = -1;             // the exit status, or 128 + the signal that ended the run
    std::string out;                 // standard output: the program's log
    std::string err;                 // standard error
    long peakResidentKilobytes = 0;  // the run's peak resident memory, as the kernel counted it
    bool endedBySignal = false;      // a signal ended it, rather than its own exit
    double cpuSeconds = 0;           // the processor time it took, on all its threads
};

namespace detail {

inline void closeIfOpen(int& descriptor) {
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
}

}  // namespace detail

// How a run is started: the file to execute, and the words before the run's own arguments,
// argument 0 first.
struct ProgramStart {
    std::string file;
    std::vector<std::string> words;
};

// Starts a program file of this build with `name` as its argument 0 (its path where empty). A
// build for another CPU starts it through the emulator that HANASHI_EMULATOR names (its words
// separated by ';'), since no binfmt handler can be relied on to do that.
inline ProgramStart builtProgram(const std::string& binary = HANASHI_BINARY, const std::string& name = "") {
    std::vector<std::string> emulator;
    std::istringstream words(HANASHI_EMULATOR);
    for (std::string word; std::getline(words, word, ';');) {
        emulator.push_back(word);
    }
    if (emulator.empty()) {
        return {binary, {name.empty() ? binary : name}};
    }
    ProgramStart start{emulator.front(), emulator};
    if (!name.empty()) {
        start.words.insert(start.words.end(), {"-0", name});
    }
    start.words.push_back(binary);
    return start;
}

// Starts this build's hanashi with little memory: natively an address space of `nativeBytes`;
// under the emulator the handheld's 24 MiB above the program's load address (0x400000), and
// stacks of 256 KiB as the handheld's main thread has.
inline ProgramStart builtProgramWithLittleMemory(uint64_t nativeBytes) {
    ProgramStart start = builtProgram();
    if (start.words.size() == 1) {
        return {"/usr/bin/prlimit", {"/usr/bin/prlimit", "--as=" + std::to_string(nativeBytes), start.file}};
    }
    std::vector<std::string> words = {
        "/usr/bin/prlimit", "--stack=262144", start.file, "-R", std::to_string(28u << 20), "-s", "262144"};
    words.insert(words.end(), start.words.begin() + 1, start.words.end());
    return {"/usr/bin/prlimit", words};
}

// Starts this build's hanashi where a file can grow to `bytes` only, as on a full disk: writing
// past it fails, and the signal that would end the program there is ignored.
inline ProgramStart builtProgramWithSmallFiles(uint64_t bytes) {
    const ProgramStart start = builtProgram();
    std::vector<std::string> words = {"/usr/bin/env", "--ignore-signal=XFSZ", "/usr/bin/prlimit",
                                      "--fsize=" + std::to_string(bytes), start.file};
    words.insert(words.end(), start.words.begin() + 1, start.words.end());
    return {"/usr/bin/env", words};
}

// Starts a program of the machine itself, such as /usr/bin/env, with `words` after its name.
inline ProgramStart hostProgram(const std::string& file, const std::vector<std::string>& words) {
    ProgramStart start{file, {file}};
    start.words.insert(start.words.end(), words.begin(), words.end());
    return start;
}

// What a run is given besides its arguments, and what the test does while it goes.
struct RunControl {
    std::string standardInput;
    // Standard input stays open, once written, until the run ends: a run reading it waits.
    bool keepInputOpen = false;
    // The child's standard descriptors that it starts without, and those it starts writing to
    // a file instead of a pipe.
    std::vector<int> closedInChild;
    std::vector<std::pair<int, std::string>> writingInChild;
    // Called with the standard output so far each time more may have come, while the run goes.
    std::function<void(pid_t child, const std::string& output)> whileRunning = nullptr;
    std::chrono::seconds timeout = std::chrono::seconds(60);
    ProgramStart start = builtProgram();
};

// Runs the program of control.start with the arguments, feeds it its standard input, and
// collects what it writes. A run that has not ended after the timeout (times test_time_scale)
// is killed and fails the test.
inline RunResult runWithControl(const std::vector<std::string>& arguments, const RunControl& control) {
    RunResult result;
    int toChild[2];
    int fromOut[2];
    int fromErr[2];
    if (pipe(toChild) != 0 || pipe(fromOut) != 0 || pipe(fromErr) != 0) {
        ADD_FAILURE() << "cannot make pipes";
        return result;
    }
    std::vector<std::string> words = control.start.words;
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<int> closed = {toChild[0], toChild[1], fromOut[0], fromOut[1], fromErr[0], fromErr[1]};
    closed.insert(closed.end(), control.closedInChild.begin(), control.closedInChild.end());
    const pid_t child = support::spawnProgram({.file = control.start.file,
                                               .words = words,
                                               .input = toChild[0],
                                               .output = fromOut[1],
                                               .error = fromErr[1],
                                               .closed = closed,
                                               .writingTo = control.writingInChild});
    if (child < 0) {
        ADD_FAILURE() << "cannot start " << control.start.file;
        for (int descriptor : {toChild[0], toChild[1], fromOut[0], fromOut[1], fromErr[0], fromErr[1]}) {
            close(descriptor);
        }
        return result;
    }
    close(toChild[0]);
    close(fromOut[1]);
    close(fromErr[1]);
    int input = toChild[1];
    int output = fromOut[0];
    int error = fromErr[0];
    fcntl(input, F_SETFL, O_NONBLOCK);
    // The child may stop reading, so writing to it must not raise SIGPIPE here.
    signal(SIGPIPE, SIG_IGN);
    const std::string& standardInput = control.standardInput;
    size_t written = 0;
    bool inputDone = standardInput.empty();
    if (inputDone && !control.keepInputOpen) {
        detail::closeIfOpen(input);
    }
    auto deadline = std::chrono::steady_clock::now() + control.timeout * test_time_scale;
    bool timedOut = false;
    // A run that is interrupted is watched in short steps, so that its signals come on time.
    const int step = control.whileRunning ? 20 : -1;
    while (output >= 0 || error >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        if (control.whileRunning) {
            control.whileRunning(child, result.out);
        }
        pollfd watched[3] = {{output, POLLIN, 0}, {error, POLLIN, 0}, {inputDone ? -1 : input, POLLOUT, 0}};
        const int wait =
            step < 0 ? static_cast<int>(left.count()) : std::min(step, static_cast<int>(left.count()));
        if (poll(watched, 3, wait) < 0) {
            continue;
        }
        char buffer[65536];
        if (watched[0].revents) {
            ssize_t count = read(output, buffer, sizeof buffer);
            if (count > 0) {
                result.out.append(buffer, static_cast<size_t>(count));
            } else {
                detail::closeIfOpen(output);
            }
        }
        if (watched[1].revents) {
            ssize_t count = read(error, buffer, sizeof buffer);
            if (count > 0) {
                result.err.append(buffer, static_cast<size_t>(count));
            } else {
                detail::closeIfOpen(error);
            }
        }
        if (!inputDone && watched[2].revents) {
            ssize_t count = write(input, standardInput.data() + written, standardInput.size() - written);
            if (count > 0) {
                written += static_cast<size_t>(count);
            }
            inputDone = count < 0 || written == standardInput.size();
            if (inputDone && !control.keepInputOpen) {
                detail::closeIfOpen(input);
            }
        }
    }
    if (timedOut) {
        kill(child, SIGKILL);
        ADD_FAILURE() << "hanashi did not end within " << control.timeout.count() * test_time_scale << " s";
    }
    detail::closeIfOpen(input);
    detail::closeIfOpen(output);
    detail::closeIfOpen(error);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.peakResidentKilobytes = usage.ru_maxrss;
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.exitStatus = 128 + WTERMSIG(status);
        result.endedBySignal = true;
    }
    return result;
}

// Runs the program of `start` (this build's hanashi unless given) with the arguments,
// standardInput on its standard input, and collects what it writes, as runWithControl does.
inline RunResult runHanashi(const std::vector<std::string>& arguments, const std::string& standardInput = "",
                            std::chrono::seconds timeout = std::chrono::seconds(60),
                            const ProgramStart& start = builtProgram()) {
    RunControl control;
    control.standardInput = standardInput;
    control.timeout = timeout;
    control.start = start;
    return runWithControl(arguments, control);
}

// The lines of a text file, without their newlines; none for a missing file.
inline std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return splitLines(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// The lines of a trace from "frame N" up to the next frame line, "frame N" included.
inline std::vector<std::string> traceOfFrame(const std::vector<std::string>& trace, int frame) {
    std::string header = "frame " + std::to_string(frame);
    std::vector<std::string> lines;
    bool inside = false;
    for (const std::string& line : trace) {
        if (line.rfind("frame ", 0) == 0) {
            inside = line == header || line == header + " skipped";
        }
        if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

using pictures::Picture;
using pictures::readPicture;

// The bytes of an opaque PNG of one colour, for FixtureRoot::writeFile.
inline std::string pngBytes(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t at = 0; at < pixels.size(); at += 3) {
        pixels[at] = red;
        pixels[at + 1] = green;
        pixels[at + 2] = blue;
    }
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

// A colour word as 5:6:5 shows it, widened back to 8 bits a channel the way the screenshot
// writer does: what a screenshot holds where that colour was drawn opaquely.
inline uint32_t asShownOnScreen(uint32_t colour) {
    uint32_t red = (colour & 0xFF) >> 3;
    uint32_t green = (colour >> 8 & 0xFF) >> 2;
    uint32_t blue = (colour >> 16 & 0xFF) >> 3;
    uint32_t red8 = red << 3 | red >> 2;
    uint32_t green8 = green << 2 | green >> 4;
    uint32_t blue8 = blue << 3 | blue >> 2;
    return 0xFF000000 | blue8 << 16 | green8 << 8 | red8;
}

}  // namespace e2e
