#pragma once
// The lines of a text of bytes, one at a time, as every line-based file of the program is read
// (info.txt, scripts, pad scripts). Only a line feed ends a line, so a carriage return before
// it stays part of the line; a last line without a line feed still counts, and nothing after a
// final line feed is a line.

#include <optional>
#include <string_view>

class LineReader {
public:
    explicit LineReader(std::string_view bytes) : rest(bytes) {}

    // The next line without its line feed, or nothing once every line has been read.
    std::optional<std::string_view> next();

private:
    std::string_view rest;
};
