#include "library/novel_info.h"

#include "platform/line_reader.h"

namespace {

// One line of info.txt: the key before the first '=', the value after it; a line without '='
// is all key. Answers the key.
std::string_view storeLine(std::string_view line, NovelInfo& info) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        info[std::string(line)] = std::string();
        return line;
    }
    const std::string_view key = line.substr(0, equals);
    info[std::string(key)] = std::string(line.substr(equals + 1));
    return key;
}

}  // namespace

// A carriage return before a line feed stays in the value.
void parseNovelInfo(std::string_view bytes, NovelInfo& info,
                    const std::function<void(const NovelInfoLine&)>& eachLine) {
    int number = 0;
    for (LineReader lines(bytes); const std::optional<std::string_view> line = lines.next();) {
        const std::string_view key = storeLine(*line, info);
        ++number;
        if (eachLine) {
            eachLine({number, key});
        }
    }
}
