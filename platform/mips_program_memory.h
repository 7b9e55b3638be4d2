#pragma once
// The program's own share of the handheld's main memory, measured from the 32-bit MIPS
// build by tools/run-mips-demos --write-figures, which writes this file: the program image
// (text, data and bss, by `size`) and the heap at the novel selection screen (the guest's
// resident anonymous pages under qemu-mipsel, less bss). The peaks are the guest's resident
// pages, image included, through each demo novel under a 24 MiB cap.

#include <cstdint>

constexpr uint64_t mips_program_text_bytes = 5130580;
constexpr uint64_t mips_program_data_bytes = 143014;
constexpr uint64_t mips_program_bss_bytes = 548044;
constexpr uint64_t mips_program_image_bytes =
    mips_program_text_bytes + mips_program_data_bytes + mips_program_bss_bytes;
constexpr uint64_t mips_selection_screen_heap_bytes = 918324;
constexpr uint64_t mips_peak_bytes_novel_01_the_borrowed_umbrella = 8609792;
constexpr uint64_t mips_peak_bytes_novel_02_midnight_letter = 7671808;
constexpr uint64_t mips_peak_bytes_novel_03_the_lighthouse_keeper = 7823360;
