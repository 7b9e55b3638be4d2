#pragma once

#include <string>

// The bytes of the file at path, read at once. Empty when the file cannot be opened or is a
// folder; a read error gives the bytes read before it.
std::string read_whole_file(const std::string& path);
