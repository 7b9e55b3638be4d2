#pragma once
// What a reader chose and the window remembers between runs: the window's scale and full screen,
// the reading time of auto-advance and whether skipping passes pages never shown. They are kept
// as key=value lines; the program reads them once at start and hands them to the screens.

#include <optional>
#include <string>
#include <string_view>

struct ReaderSettings {
    int scale = 2;
    bool fullscreen = false;
    // Auto-advance turns a page after this many milliseconds for each byte of its text, on top of
    // a fixed pause.
    int autoReadingTime = 50;
    bool skipAll = false;
};

// The settings the lines give; nothing when a line is not key=value of a known key and a
// value in its range, so that a damaged file counts as none at all.
std::optional<ReaderSettings> parseReaderSettings(std::string_view text);
// The lines that parseReaderSettings reads back as the same settings.
std::string formatReaderSettings(const ReaderSettings& settings);
