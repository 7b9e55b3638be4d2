#pragma once
// Progress of a long run on standard error: nothing for the first second, then on a terminal a
// bar redrawn at most ten times a second, and elsewhere (a log, a pipe) a line at most once a
// second.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

class ProgressReport {
public:
    using Clock = std::chrono::steady_clock;

    // task names the run ("storyboard") and unit the things counted ("pages"); terminal says
    // whether out is a terminal.
    ProgressReport(std::ostream& out, bool terminal, std::string task, std::string unit);

    // total things to do, once known.
    void setTotal(uint64_t count) { total = count; }
    // done things done by now, at `now`.
    void update(uint64_t done, Clock::time_point now = Clock::now());
    // Ends the bar's line if one was drawn.
    void finish();

private:
    std::string bar(uint64_t done) const;

    std::ostream& out;
    const bool terminal;
    const std::string task;
    const std::string unit;
    const Clock::time_point start;
    Clock::time_point lastShown;
    uint64_t total = 0;
    bool shown = false;
};
