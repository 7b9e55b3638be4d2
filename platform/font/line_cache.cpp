/*
 * Keeps rendered lines in a list ordered by latest use, with a hash index from text to list
 * position. find() moves a hit to the front; keep() drops from the back before it inserts. A
 * returned pointer holds until its line is dropped or the cache is cleared.
 */
#include "platform/font/line_cache.h"

#include <utility>

LineCache::LineCache(std::size_t mostLines, std::size_t mostBytes)
    : mostLines(mostLines), mostBytes(mostBytes) {}

const RenderedLine* LineCache::find(std::string_view text) {
    const auto found = index.find(text);
    if (found == index.end()) {
        return nullptr;
    }
    // splice relinks the node in place, so the iterator stored in the index stays valid.
    entries.splice(entries.begin(), entries, found->second);
    return entries.front()->line.get();
}

const RenderedLine* LineCache::keep(std::string_view text, std::unique_ptr<RenderedLine> line) {
    const std::size_t lineBytes = line ? line->bytes() : 0;
    if (!line || lineBytes > mostBytes || mostLines == 0) {
        return nullptr;
    }
    while (!entries.empty() && (entries.size() >= mostLines || bytes + lineBytes > mostBytes)) {
        dropOldest();
    }
    entries.push_front(std::make_unique<Entry>(Entry{std::string(text), std::move(line), lineBytes}));
    index.emplace(entries.front()->text, entries.begin());
    bytes += lineBytes;
    return entries.front()->line.get();
}

void LineCache::clear() {
    index.clear();
    entries.clear();
    bytes = 0;
}

std::size_t LineCache::lineCount() const {
    return entries.size();
}

std::size_t LineCache::byteCount() const {
    return bytes;
}

void LineCache::dropOldest() {
    bytes -= entries.back()->bytes;
    // The index key views this entry's text, so it has to go before the entry is freed.
    index.erase(entries.back()->text);
    entries.pop_back();
}
