#include <malloc.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "platform/console.h"

// glibc raises its threshold for serving a block from its own mapping to the size of each such
// block freed, so that after the first picture the next ones come from the heaps of the threads
// that decoded them, and their memory stays there once they go. Held at its first figure, every
// block of 128 KiB or more (a row of pixels is at most 32 KiB) goes back to the system when freed.
constexpr int own_mapping_threshold = 128 * 1024;

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, own_mapping_threshold);
    open_closed_standard_streams();
    std::string programPath = argc > 0 ? argv[0] : "";
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return runProgram(programPath, arguments);
}
