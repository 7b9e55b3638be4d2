// Reads any bytes as a bookmark file and as a file of pages seen: a text that reads writes back
// as one that reads the same, and nothing else is accepted silently.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player/bookmark_file.h"
#include "player/seen_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<Bookmark> bookmark = parseBookmark(bytes)) {
        // The novel field was written as a log line shows it, so it reads back as itself.
        const std::optional<Bookmark> again = parseBookmark(bookmarkText(*bookmark));
        if (!again || again->command != bookmark->command || again->script != bookmark->script) {
            std::abort();
        }
    }
    if (const std::optional<SeenPages> seen = SeenPages::parse(bytes)) {
        const std::optional<SeenPages> again = SeenPages::parse(seen->text());
        if (!again || again->text() != seen->text()) {
            std::abort();
        }
    }
    return 0;
}
