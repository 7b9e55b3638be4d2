// Reads any bytes as a novel's info.txt and thumbnail.png through the file reader, as the
// catalogue reads them: the table splits where it should, a thumbnail is never kept larger than
// the selection screen shows, a failed one is not decoded again while its file stays as it is,
// and the novel leaves no image behind.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "library/novel.h"
#include "library/selection_layout.h"
#include "platform/kit.h"
#include "scratch_folder.h"

namespace {

const std::string& novelFolder() {
    static const std::string folder = [] {
        const std::filesystem::path path = scratchFolder() / "novels" / "F";
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

// The catalogue logs every thumbnail it cannot load; at thousands of inputs a second that log
// would cost more than the reading.
struct MutedLog {
    MutedLog() { std::cout.setstate(std::ios::badbit); }
};
const MutedLog muted_log;

// The first byte says how much of the rest is info.txt; the remainder is thumbnail.png.
std::size_t infoLength(std::string_view bytes) {
    return bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]) * bytes.size() / 256;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t length = infoLength(bytes);
    bytes.remove_prefix(bytes.empty() ? 0 : 1);
    writeScratchFile(novelFolder() + "/info.txt", bytes.substr(0, length));
    writeScratchFile(novelFolder() + "/thumbnail.png", bytes.substr(std::min(length, bytes.size())));
    {
        Novel novel(novelFolder());
        for (const auto& [key, value] : novel.info) {
            if (key.find('=') != std::string::npos || key.find('\n') != std::string::npos ||
                value.find('\n') != std::string::npos) {
                std::abort();
            }
        }
        const Image* thumbnail = novel.getThumbnail();
        if (thumbnail && (thumbnail->width > selection_layout::shown_thumbnail_width ||
                          thumbnail->height > selection_layout::shown_thumbnail_height)) {
            std::abort();
        }
        // A thumbnail that failed stays failed, and one that loaded stays the same image.
        if (novel.getThumbnail() != thumbnail) {
            std::abort();
        }
    }
    if (live_image_count() != 0) {
        std::abort();
    }
    return 0;
}
