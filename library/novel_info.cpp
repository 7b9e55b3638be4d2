#include "library/novel_info.h"

#include "platform/line_reader.h"

namespace {

// One line of info.txt: the key before the first '=', the value after it; a line without '='
// is all key.
void storeLine(std::string_view line, NovelInfo& info) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        info[std::string(line)] = std::string();
        return;
    }
    info[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
}

}  // namespace

// A carriage return before a line feed stays in the value.
void parseNovelInfo(std::string_view bytes, NovelInfo& info) {
    for (LineReader lines(bytes); const std::optional<std::string_view> line = lines.next();) {
        storeLine(*line, info);
    }
}
