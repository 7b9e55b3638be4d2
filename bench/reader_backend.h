#pragma once
// A back end that reads a novel as a person does: it opens the first novel of the list, then
// reads each page for a while in real time, 60 frames a second, and presses Cross. It times
// every page turn from the pad read that sees Cross to the end of the frame that shows the
// new page.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/backend.h"

namespace bench {

class ReaderBackend : public Backend {
public:
    ReaderBackend(int pageTurns, int readingFrames);

    RawPad samplePad() override;
    uint64_t verticalBlankCount() override;
    void waitForVerticalBlank() override;
    void showFrame(const uint16_t* pixels) override;

    // Each page turn's time, in order.
    std::vector<double> turnMilliseconds;

private:
    using Clock = std::chrono::steady_clock;

    bool pressingCross() const;

    const int pageTurns;
    const int readingFrames;
    uint64_t frame = 1;       // the frame being run, from 1
    uint64_t crossFrame = 2;  // the next frame in which Cross is down
    bool turning = false;
    Clock::time_point turnStart;
    uint64_t blanks = 0;
    Clock::time_point nextBlank = Clock::now();
};

// Runs the Engine on the novels under root (the first one is read) with look-ahead on or off,
// and answers its page turns' times. The log goes nowhere.
std::vector<double> readThrough(const std::filesystem::path& root, int pageTurns, bool lookahead,
                                int readingFrames = 30);

double mean(const std::vector<double>& values);
double largest(const std::vector<double>& values);

}  // namespace bench
