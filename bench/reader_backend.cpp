#include "bench/reader_backend.h"

#include <algorithm>
#include <numeric>
#include <thread>

#include "app/program_screens.h"
#include "bench/bench_files.h"
#include "core/engine.h"
#include "platform/kit.h"

namespace bench {

namespace {

constexpr std::chrono::nanoseconds frameTime{16'666'667};

}  // namespace

ReaderBackend::ReaderBackend(int pageTurns, int readingFrames)
    : pageTurns(pageTurns), readingFrames(readingFrames) {}

bool ReaderBackend::pressingCross() const {
    return frame == crossFrame;
}

RawPad ReaderBackend::samplePad() {
    RawPad pad;
    if (pressingCross()) {
        pad.buttons = pad_cross;
        // Frame 2 opens the novel; every later Cross turns a page.
        if (!turning && frame > 2) {
            turning = true;
            turnStart = Clock::now();
        }
    }
    return pad;
}

uint64_t ReaderBackend::verticalBlankCount() {
    return blanks;
}

// Vertical blanks come in real time, so the look-ahead has the reader's time to work in.
void ReaderBackend::waitForVerticalBlank() {
    nextBlank = std::max(nextBlank + frameTime, Clock::now());
    std::this_thread::sleep_until(nextBlank);
    ++blanks;
}

void ReaderBackend::showFrame(const uint16_t*) {
    if (turning) {
        turnMilliseconds.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - turnStart).count());
        turning = false;
    }
    if (pressingCross()) {
        if (static_cast<int>(turnMilliseconds.size()) == pageTurns) {
            request_exit();
        }
        crossFrame = frame + 1 + static_cast<uint64_t>(readingFrames);
    }
    ++frame;
}

std::vector<double> readThrough(const std::filesystem::path& root, int pageTurns, bool lookahead,
                                int readingFrames) {
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(root);
    ReaderBackend reader(pageTurns, readingFrames);
    set_backend(&reader);
    {
        const MutedLog muted;
        ProgramScreens screens;
        Engine engine(screens);
        set_image_lookahead(lookahead);
        engine.run();
    }
    set_backend(nullptr);
    set_image_lookahead(true);
    std::filesystem::current_path(workingFolder);
    return reader.turnMilliseconds;
}

double mean(const std::vector<double>& values) {
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

double largest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

}  // namespace bench
