#pragma once
// A temporary folder of the fuzzer's own, made on first use and removed when the fuzzer exits,
// for the targets whose code under test reads files.

#include <filesystem>
#include <string_view>

const std::filesystem::path& scratchFolder();

// Replaces the file at path (inside the scratch folder) with the given bytes.
void writeScratchFile(const std::filesystem::path& path, std::string_view bytes);
