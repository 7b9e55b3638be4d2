// Reads any bytes as an info.txt table and checks that every line split where it should.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "library/novel_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    NovelInfo info;
    parseNovelInfo(bytes, info);
    for (const auto& [key, value] : info) {
        if (key.find('=') != std::string::npos || key.find('\n') != std::string::npos ||
            value.find('\n') != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
