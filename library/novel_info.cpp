#include "library/novel_info.h"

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

void parseNovelInfo(std::string_view bytes, NovelInfo& info) {
    // Only '\n' ends a line, so a '\r' before it stays in the value; a last line without '\n'
    // still counts, but nothing after a final '\n' is a line.
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            storeLine(bytes.substr(start), info);
            return;
        }
        storeLine(bytes.substr(start, end - start), info);
        start = end + 1;
    }
}
