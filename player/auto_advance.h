#pragma once

#include <cstddef>
#include <cstdint>

// Auto-advance: while on, a page that waits turns once the reader has had the time to read it,
// a fixed pause and the settings' reading time for each byte of its text. Time is counted in
// frames, so that a run without a window turns the same pages at the same frames everywhere.
class AutoAdvance {
public:
    // readingTime: the milliseconds of reading for each byte of a page's text.
    explicit AutoAdvance(int readingTime) : readingTime(readingTime) {}

    void toggle();
    bool isOn() const { return on; }
    // A new page is shown: its reading time starts.
    void pageShown() { framesRead = 0; }
    // Counts one frame spent on a page of textLength bytes; true when the page should turn.
    bool frameRead(size_t textLength);
    // The small mark in the top right corner that says auto-advance is on.
    void drawMark() const;

private:
    int readingTime;
    bool on = false;
    uint64_t framesRead = 0;
};
