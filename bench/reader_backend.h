#pragma once
// A back end that reads a novel as a person does: it opens the first novel of the list once it
// has looked at the list for a while, then reads each page for a while in real time, 60 frames
// a second, and presses Cross. It times the opening and every page turn from the pad read that
// sees Cross to the end of the frame that shows the new page.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/backend.h"

namespace bench {

class ReaderBackend : public Backend {
public:
    // listFrames: frames the list shows before the Cross that opens the novel, after the first.
    ReaderBackend(int pageTurns, int readingFrames, int listFrames = 0);

    RawPad samplePad() override;
    uint64_t verticalBlankCount() override;
    void waitForVerticalBlank() override;
    void showFrame(const uint16_t* pixels) override;

    // The time from Cross on the list to the first page, then each page turn's, in order.
    double openingMilliseconds = 0;
    std::vector<double> turnMilliseconds;

private:
    using Clock = std::chrono::steady_clock;

    bool pressingCross() const;

    const int pageTurns;
    const int readingFrames;
    uint64_t frame = 1;   // the frame being run, from 1
    uint64_t crossFrame;  // the next frame in which Cross is down
    bool turning = false;
    bool opened = false;
    Clock::time_point turnStart;
    uint64_t blanks = 0;
    Clock::time_point nextBlank = Clock::now();
};

// Runs the Engine on the novels under root (the first one is read) with look-ahead and the cache
// of finished pictures on, or with both off, reading each page for readingFrames frames, and
// answers its page turns' times. The log goes nowhere.
std::vector<double> readThrough(const std::filesystem::path& root, int pageTurns, bool lookahead,
                                int readingFrames);
// The time from Cross on the list, after listFrames frames of it, to the novel's first page.
double openFirstPage(const std::filesystem::path& root, int listFrames, bool lookahead);

// Frames a page is read for: half a second, or HANASHI_READING_FRAMES where that is set to a
// count, for runs that only check the benchmark works (tools/run-benchmarks-once).
int readingFramesPerPage();

double mean(const std::vector<double>& values);
double largest(const std::vector<double>& values);

}  // namespace bench
