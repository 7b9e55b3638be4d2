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

// The share measured from the program's build for the handheld's CPU family, a 32-bit MIPS:
// its image (text, data and bss) and its heap at the selection screen.
ProgramShare handheldProgramShare();
