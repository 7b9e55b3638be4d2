// The desktop window, whole process: the time from start to the first frame on the display,
// and the peak resident memory of a run that opens one page of 1920 x 1080 16-bit art with two
// 800 x 1000 characters, against a bare window of SDL's default renderer (bare_renderer_window)
// measured the same way. Needs an X display (bench/run starts a virtual one); keys go through
// xdotool.

#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_files.h"
#include "bench/reader_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// The display, and the colour of one pixel of a named top-level window.
class XDisplay {
public:
    // A display that other windows keep busy may refuse a client for a moment.
    XDisplay() {
        for (int attempt = 0; attempt < 50 && display == nullptr; ++attempt) {
            display = XOpenDisplay(nullptr);
            if (display == nullptr) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        XSetErrorHandler(ignoreXErrors);
    }
    ~XDisplay() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool open() const { return display != nullptr; }

    // The shown top-level window of the process, by the _NET_WM_PID that SDL gives its windows
    // (the hidden ones it keeps for itself included).
    std::optional<Window> findWindow(pid_t process) {
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::optional<Window> found;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
            return found;
        }
        for (unsigned int index = 0; index < count && !found; ++index) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(display, children[index], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                   &format, &items, &after, &value) == Success &&
                value != nullptr) {
                if (items == 1 && format == 32 &&
                    *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(process)) {
                    found = children[index];
                }
                XFree(value);
            }
        }
        XFree(children);
        return found;
    }

    // The pixel at the middle of the window as 0xRRGGBB; nothing while it cannot be read.
    std::optional<unsigned long> middlePixel(Window window) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
            return std::nullopt;
        }
        XImage* image =
            XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return std::nullopt;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

private:
    Display* display = nullptr;
};

struct WindowRun {
    double firstFrameMilliseconds = 0;
    double peakMebibytes = 0;
};

// One figure of each run.
std::vector<double> figuresOf(const std::vector<WindowRun>& runs, double WindowRun::*field) {
    std::vector<double> figures;
    for (const WindowRun& run : runs) {
        figures.push_back(run.*field);
    }
    return figures;
}

bool pressKeys(Window window, const std::string& keys) {
    const std::string command =
        "xdotool key --window " + std::to_string(window) + " " + keys + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Polls the middle pixel of the process's window until `shown` accepts it, and answers when
// that was and which window showed it. The window is looked for again whenever it cannot be
// read: SDL makes its window anew when a renderer needs OpenGL.
struct Seen {
    Clock::time_point when;
    Window window = 0;
    unsigned long pixel = 0;
};

template <typename Accept>
std::optional<Seen> waitForPixel(XDisplay& display, pid_t process, Accept shown) {
    const Clock::time_point deadline = Clock::now() + 10s;
    std::optional<Window> window;
    while (Clock::now() < deadline) {
        window = window ? window : display.findWindow(process);
        const std::optional<unsigned long> pixel = window ? display.middlePixel(*window) : std::nullopt;
        if (pixel && shown(*pixel)) {
            return Seen{Clock::now(), *window, *pixel};
        }
        if (!pixel) {
            window.reset();
        }
        std::this_thread::sleep_for(500us);
    }
    return std::nullopt;
}

// Starts the command, times its first frame (the window's middle no longer black), presses
// `pageKey` (if any) and waits for the page to show, then ends it with Ctrl+Q.
WindowRun measureWindow(const std::vector<std::string>& command, const char* pageKey) {
    XDisplay display;
    if (!display.open()) {
        throw std::runtime_error("no X display");
    }
    const Clock::time_point started = Clock::now();
    const pid_t child = support::startQuietly(command);
    if (child < 0) {
        throw std::runtime_error("cannot start " + command[0]);
    }
    const std::optional<Seen> firstFrame =
        waitForPixel(display, child, [](unsigned long pixel) { return pixel != 0; });
    if (firstFrame && pageKey != nullptr && pressKeys(firstFrame->window, pageKey)) {
        const unsigned long list = firstFrame->pixel;
        waitForPixel(display, child, [list](unsigned long pixel) { return pixel != list; });
        std::this_thread::sleep_for(300ms);
    }
    if (!firstFrame || !pressKeys(firstFrame->window, "ctrl+q")) {
        kill(child, SIGTERM);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!firstFrame) {
        throw std::runtime_error(command[0] + " showed no frame");
    }
    return {std::chrono::duration<double, std::milli>(firstFrame->when - started).count(),
            usage.ru_maxrss / 1024.0};
}

void BM_WindowFirstFrameAndPeakMemory(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs an X display");
        return;
    }
    const support::TempFolder root;
    const std::filesystem::path novel = bench::makeNovel(
        root.path(), "page",
        "bgload scene.png\nsetimg left.png 100 40\nsetimg right.png 1000 40\ntext One page.\n");
    bench::writePng(novel / "background" / "scene.png", 1920, 1080, false, 1, bench::PngDepth::sixteenBit);
    bench::writePng(novel / "foreground" / "left.png", 800, 1000, true, 2);
    bench::writePng(novel / "foreground" / "right.png", 800, 1000, true, 3);
    std::vector<WindowRun> runs;
    std::vector<WindowRun> references;
    for (auto _ : state) {
        references.push_back(measureWindow({BARE_RENDERER_WINDOW}, nullptr));
        runs.push_back(measureWindow({HANASHI_BINARY, "--root", root.path().string()}, "Return"));
        state.SetIterationTime(runs.back().firstFrameMilliseconds / 1000.0);
    }
    state.counters["first_frame_ms"] = bench::mean(figuresOf(runs, &WindowRun::firstFrameMilliseconds));
    state.counters["reference_first_frame_ms"] =
        bench::mean(figuresOf(references, &WindowRun::firstFrameMilliseconds));
    state.counters["peak_mib"] = bench::mean(figuresOf(runs, &WindowRun::peakMebibytes));
    state.counters["reference_peak_mib"] = bench::mean(figuresOf(references, &WindowRun::peakMebibytes));
}

// Ten pages whose pictures are all new, turned a fifth of a second apart: the window's peak
// against that of the same run that stops at the list.
void BM_WindowPeakOverTenNewPages(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs an X display");
        return;
    }
    constexpr int pages = 10;
    const support::TempFolder root;
    bench::makeTypicalPages(root.path(), pages, pages);
    std::string keys = "--delay 200";
    for (int press = 0; press <= pages; ++press) {
        keys += " Return";
    }
    std::vector<WindowRun> runs;
    std::vector<WindowRun> references;
    for (auto _ : state) {
        references.push_back(measureWindow({HANASHI_BINARY, "--root", root.path().string()}, nullptr));
        runs.push_back(measureWindow({HANASHI_BINARY, "--root", root.path().string()}, keys.c_str()));
    }
    const std::vector<double> peaks = figuresOf(runs, &WindowRun::peakMebibytes);
    state.counters["peak_mib"] = bench::mean(peaks);
    state.counters["worst_peak_mib"] = bench::largest(peaks);
    state.counters["reference_peak_mib"] = bench::mean(figuresOf(references, &WindowRun::peakMebibytes));
}

}  // namespace

BENCHMARK(BM_WindowPeakOverTenNewPages)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFirstFrameAndPeakMemory)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
