#pragma once
// The lines of a font rendered most recently, kept for drawing again: at most a given count of
// lines and bytes of masks, the line drawn longest ago dropped first.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/font/rendered_line.h"

class LineCache {
public:
    LineCache(std::size_t mostLines, std::size_t mostBytes);

    // The line kept for the text, now the most recent; null when none is kept.
    const RenderedLine* find(std::string_view text);
    // Keeps the line for a text that has none kept, as the most recent, dropping the oldest
    // lines until both bounds hold. Answers the line kept; null for a null line or one that
    // alone is over the byte bound, which is not kept.
    const RenderedLine* keep(std::string_view text, std::unique_ptr<RenderedLine> line);
    void clear();
    std::size_t lineCount() const;
    std::size_t byteCount() const;

private:
    struct Entry {
        std::string text;
        std::unique_ptr<RenderedLine> line;
        std::size_t bytes;
    };
    using Entries = std::list<std::unique_ptr<Entry>>;

    void dropOldest();

    std::size_t mostLines;
    std::size_t mostBytes;
    std::size_t bytes = 0;
    // The most recent first. The index's keys view the entries' own texts.
    Entries entries;
    std::unordered_map<std::string_view, Entries::iterator> index;
};
