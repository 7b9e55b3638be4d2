#pragma once
// What tells one version of a script file from another: its size, its modification time and a
// checksum of its bytes. A bookmark or a record of pages seen holds for that version only.

#include <cstdint>
#include <optional>
#include <string>

struct ScriptIdentity {
    int64_t size = 0;
    int64_t modifiedNs = 0;
    uint32_t crc32 = 0;

    bool operator==(const ScriptIdentity&) const = default;
};

// The identity of the script file at path as it stands; none where it cannot be read.
std::optional<ScriptIdentity> identifyScript(const std::string& path);
