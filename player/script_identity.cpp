#include "player/script_identity.h"

#include <zlib.h>

#include "platform/file_reader.h"

std::optional<ScriptIdentity> identifyScript(const std::string& path) {
    const FileContents contents = read_file(path, FileKind::script);
    if (!contents.read()) {
        return std::nullopt;
    }
    // zlib's crc32 takes its length as a 32-bit count, so a large script goes in slices.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* bytes = reinterpret_cast<const Bytef*>(contents.bytes.data());
    std::size_t left = contents.bytes.size();
    constexpr std::size_t slice = 1U << 30;
    while (left > 0) {
        const std::size_t length = left < slice ? left : slice;
        crc = crc32(crc, bytes, static_cast<uInt>(length));
        bytes += length;
        left -= length;
    }
    return ScriptIdentity{contents.stamp.size, contents.stamp.modified_ns, static_cast<uint32_t>(crc)};
}
