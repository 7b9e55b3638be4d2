#pragma once
// The handheld's main memory that the program itself takes, before any novel: its image (code,
// data and bss, with its libraries) and its heap.

#include <cstdint>
#include <string>

struct ProgramShare {
    uint64_t image = 0;
    uint64_t heap = 0;
    // Where the figures come from, as the summary says it.
    std::string source;

    uint64_t bytes() const { return image + heap; }
};

// The share measured in this process: the loaded segments of the program and of the libraries
// it runs with that the handheld's build has too, and the heap in use now.
ProgramShare measureProgramShare();
