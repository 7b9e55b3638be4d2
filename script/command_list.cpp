#include "script/command_list.h"

#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <utility>

#include "script/line_parser.h"

namespace {

// The number of lines the reader sees in bytes, counted ahead so that their places are
// allocated once, at their size.
std::size_t lineCount(std::string_view bytes) {
    std::size_t feeds = 0;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (const void* feed = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
        ++feeds;
        at = static_cast<const char*>(feed) + 1;
    }
    return feeds + (at != end ? 1 : 0);
}

}  // namespace

CommandList::CommandList(std::string script) : bytes(std::move(script)) {
    // The end of a last line without a line feed lies one past the bytes.
    if (bytes.size() >= std::numeric_limits<uint32_t>::max()) {
        throw std::bad_alloc();
    }
    const std::size_t lines = lineCount(bytes);
    if (lines == 0) {
        return;
    }
    lineStarts.reserve(lines + 1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        lineStarts.push_back(static_cast<uint32_t>(start));
        const void* feed = std::memchr(bytes.data() + start, '\n', bytes.size() - start);
        start = feed == nullptr ? bytes.size() + 1
                                : static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data()) + 1;
    }
    lineStarts.push_back(static_cast<uint32_t>(start));
}

ScriptCommand CommandList::operator[](std::size_t index) const {
    const std::string_view line(bytes.data() + lineStarts[index],
                                lineStarts[index + 1] - lineStarts[index] - 1);
    return parseLine(line.substr(0, line.find('\0')));
}
