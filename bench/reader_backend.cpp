/*
 * The engine drives the reader through its pad, blank and frame calls, and a frame counter decides
 * when Cross goes down. samplePad starts the clock on that frame, and showFrame stops it, files
 * the time, schedules the next Cross and asks for the exit after the last turn. runReader wraps
 * one such run in changes to process-wide state (working folder, back end, quit flag), so runs
 * must follow one another, not overlap.
 */
#include "bench/reader_backend.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <system_error>
#include <thread>

#include "app/program_screens.h"
#include "bench/bench_files.h"
#include "core/engine.h"
#include "core/muted_log.h"
#include "platform/kit.h"
#include "platform/kit_services.h"
#include "platform/kit_settings.h"

namespace bench {

namespace {

constexpr std::chrono::nanoseconds frameTime{16'666'667};

}  // namespace

// Frames count from 1, so with listFrames at 0 the list has frame 1 to itself and Cross goes down
// in frame 2.
ReaderBackend::ReaderBackend(int pageTurns, int readingFrames, int listFrames)
    : pageTurns(pageTurns), readingFrames(readingFrames), crossFrame(2 + static_cast<uint64_t>(listFrames)) {}

bool ReaderBackend::pressingCross() const {
    return frame == crossFrame;
}

RawPad ReaderBackend::samplePad() {
    RawPad pad;
    if (pressingCross()) {
        pad.buttons = pad_cross;
        // The first Cross opens the novel; every later one turns a page.
        if (!turning) {
            // The flag keeps a second pad read in the same frame from restarting the clock.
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
    // After a late frame the next blank is now, not a time already past, so lost time is not made
    // up by a burst of short frames.
    nextBlank = std::max(nextBlank + frameTime, Clock::now());
    std::this_thread::sleep_until(nextBlank);
    ++blanks;
}

// The first timed frame is the opening and the later ones are page turns. The counter moves last,
// because pressingCross compares it with the frame just run.
void ReaderBackend::showFrame(const uint16_t*) {
    if (turning) {
        const double milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - turnStart).count();
        if (opened) {
            turnMilliseconds.push_back(milliseconds);
        } else {
            openingMilliseconds = milliseconds;
            opened = true;
        }
        turning = false;
    }
    if (pressingCross()) {
        // With readingFrames at 30, a Cross in frame 2 sets the next for frame 33, leaving frames
        // 3 to 32 for reading.
        crossFrame = frame + 1 + static_cast<uint64_t>(readingFrames);
    }
    // With pageTurns at 0 this holds as soon as the first page is shown, which is how
    // openFirstPage ends.
    if (opened && static_cast<int>(turnMilliseconds.size()) == pageTurns) {
        request_exit();
    }
    ++frame;
}

namespace {

// Without look-ahead, every picture is decoded as its page asks for it: no cache of finished
// pictures either.
void runReader(const std::filesystem::path& root, ReaderBackend& reader, bool lookahead) {
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    // Relative paths such as "saves" resolve under root from here on.
    std::filesystem::current_path(root);
    KitSettings settings = desktop_kit_settings();
    settings.picture_cache_budget = lookahead ? settings.picture_cache_budget : 0;
    set_backend(&reader);
    {
        // This block destroys the engine, the screens and the services while the reader is still
        // the back end.
        KitServices services(settings);
        services.lookahead().enable(lookahead);
        const MutedLog muted;
        ProgramScreens screens("saves");
        Engine engine(screens);
        engine.run();
    }
    set_backend(nullptr);
    // The run ended on the exit request, which would cancel every decode after it.
    quit = false;
    std::filesystem::current_path(workingFolder);
}

}  // namespace

std::vector<double> readThrough(const std::filesystem::path& root, int pageTurns, bool lookahead,
                                int readingFrames) {
    ReaderBackend reader(pageTurns, readingFrames);
    runReader(root, reader, lookahead);
    return reader.turnMilliseconds;
}

double openFirstPage(const std::filesystem::path& root, int listFrames, bool lookahead) {
    ReaderBackend reader(0, 0, listFrames);
    runReader(root, reader, lookahead);
    return reader.openingMilliseconds;
}

int readingFramesPerPage() {
    constexpr int half_a_second = 30;
    const char* frames = std::getenv("HANASHI_READING_FRAMES");
    if (frames == nullptr) {
        return half_a_second;
    }
    const std::string_view text(frames);
    int count = half_a_second;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text must be a count: "12" gives 12 and "0" gives 0, while "12x", "-5", an empty
    // value or one too large for int gives 30.
    return fault == std::errc() && end == text.data() + text.size() && count >= 0 ? count : half_a_second;
}

double mean(const std::vector<double>& values) {
    // An empty list answers 0, which avoids dividing by zero.
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

double largest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

}  // namespace bench
