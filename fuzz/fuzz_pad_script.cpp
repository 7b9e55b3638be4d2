// Reads any bytes as a headless pad script and checks the promises of its result.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/pad_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PadScript script = parsePadScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script.error.empty() && (!script.steps.empty() || !script.error.starts_with("line "))) {
        std::abort();
    }
    for (const PadStep& step : script.steps) {
        if (step.frames == 0) {
            std::abort();
        }
    }
    return 0;
}
