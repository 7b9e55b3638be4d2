/*
 * Splits a script into views of its bytes, which must outlive them, and counts those lines for the
 * handheld's heap size.
 */
#include "script/script_lines.h"

#include "platform/handheld_model.h"
#include "platform/line_reader.h"

std::vector<std::string_view> scriptLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    for (LineReader reader(bytes); const std::optional<std::string_view> line = reader.next();) {
        // Without a NUL, substr keeps the whole line.
        lines.push_back(line->substr(0, line->find('\0')));
    }
    return lines;
}

uint64_t handheldScriptBytes(std::string_view bytes) {
    return handheldScriptBytes(bytes.size(), scriptLines(bytes).size());
}
