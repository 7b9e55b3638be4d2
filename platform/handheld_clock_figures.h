#pragma once
// Written by tools/count-mips-instructions --fit from the instructions the MIPS build executes
// under qemu-mipsel: those of each term of the handheld's cost model (platform/handheld_clock.h),
// and those of a frame of a page being read.

constexpr double clock_instructions_per_command = 3194.5785;
constexpr double clock_instructions_per_text_byte = 155.7048;
constexpr double clock_instructions_per_picture = 0.0000;
constexpr double clock_instructions_per_png_pixel = 40.9977;
constexpr double clock_instructions_per_png_sample_byte = 31.2912;
constexpr double clock_instructions_per_jpeg_pixel = 103.7450;
constexpr double clock_instructions_per_gif_pixel = 98.4449;
constexpr double clock_instructions_per_scaled_source_pixel = 67.8182;
constexpr double clock_instructions_per_scaled_pixel = 402.1609;
constexpr double clock_instructions_per_reading_frame = 1796106;
