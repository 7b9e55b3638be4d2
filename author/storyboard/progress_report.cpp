/*
 * Shows how far a long run has come, as a bar redrawn in place on a terminal and as separate lines
 * elsewhere. The caller reports its count through update, which drops calls that come too soon,
 * and ends with finish.
 */
#include "author/storyboard/progress_report.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::chrono::seconds quiet_start(1);
constexpr std::chrono::milliseconds bar_interval(100);
constexpr std::chrono::seconds line_interval(1);
constexpr uint64_t bar_width = 30;

}  // namespace

ProgressReport::ProgressReport(std::ostream& out, bool terminal, std::string task, std::string unit)
    : out(out),
      terminal(terminal),
      task(std::move(task)),
      unit(std::move(unit)),
      start(Clock::now()),
      lastShown(start) {}

void ProgressReport::update(uint64_t done, Clock::time_point now) {
    const Clock::duration interval =
        terminal ? Clock::duration(bar_interval) : Clock::duration(line_interval);
    // The first report after the quiet second goes out at once, because shown is still false;
    // later ones wait for the interval.
    if (now - start < quiet_start || (shown && now - lastShown < interval)) {
        return;
    }
    lastShown = now;
    shown = true;
    const std::string count =
        std::to_string(done) + (total > 0 ? " of " + std::to_string(total) : "") + " " + unit;
    if (terminal) {
        out << "\r" << task << " " << bar(done) << " " << count << "\x1b[K" << std::flush;
    } else {
        out << "hanashi: " << task << ": " << count << std::endl;
    }
}

std::string ProgressReport::bar(uint64_t done) const {
    // With 10 of 40 done, 10 * 30 / 40 gives 7 marks and 23 dots; min stops the bar at 30 if done
    // passes total.
    const uint64_t filled = total > 0 ? std::min(bar_width, done * bar_width / total) : 0;
    std::string bar = "[";
    bar.append(filled, '#').append(bar_width - filled, '.') += ']';
    return bar;
}

void ProgressReport::finish() {
    if (terminal && shown) {
        out << std::endl;
    }
}
