#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The lines of a script file's bytes as the reader sees them: each ends at a line feed, which
// is not part of it (a last line without one still counts, and a final line feed adds no empty
// line), and is cut at its first NUL byte.
std::vector<std::string_view> scriptLines(std::string_view bytes);
// The bytes the handheld's heap takes for the commands of a script file's bytes, one a line.
uint64_t handheldScriptBytes(std::string_view bytes);
