#include "script/command_list.h"

#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <utility>

#include "platform/line_reader.h"
#include "script/line_parser.h"

namespace {

// The number of lines LineReader gives for bytes, counted ahead so that the places are
// allocated once, at their size.
std::size_t lineCount(std::string_view bytes) {
    std::size_t lines = 0;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (const void* feed = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
        ++lines;
        at = static_cast<const char*>(feed) + 1;
    }
    return lines + (at != end ? 1 : 0);
}

}  // namespace

CommandList::CommandList(std::string script) : bytes(std::move(script)) {
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        throw std::bad_alloc();
    }
    const std::string_view all = bytes;
    places.reserve(lineCount(all));
    // The reader sees a line up to its first NUL; the next NUL is looked for once for all the
    // lines before it.
    std::size_t nul = all.find('\0');
    for (LineReader reader(all); const std::optional<std::string_view> line = reader.next();) {
        const std::size_t start = static_cast<std::size_t>(line->data() - all.data());
        if (nul < start) {
            nul = all.find('\0', start);
        }
        const std::string_view seen = nul < start + line->size() ? line->substr(0, nul - start) : *line;
        const LineCommand command = readLine(seen);
        places.push_back({static_cast<uint32_t>(command.text.data() - all.data()),
                          static_cast<uint32_t>(command.text.size()), command.kind});
    }
}

ScriptCommand CommandList::operator[](std::size_t index) const {
    const Place& place = places[index];
    return ScriptCommand({place.kind, std::string_view(bytes.data() + place.start, place.length)});
}
