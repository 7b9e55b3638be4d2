#pragma once
// Written by tools/count-mips-instructions --fit from the instructions the MIPS build executes
// under qemu-mipsel: those of each term of the handheld's cost model (platform/handheld_clock.h),
// and those of a frame of a page being read.

constexpr double clock_instructions_per_command = 0;
constexpr double clock_instructions_per_text_byte = 0;
constexpr double clock_instructions_per_picture = 0;
constexpr double clock_instructions_per_png_pixel = 0;
constexpr double clock_instructions_per_png_sample_byte = 0;
constexpr double clock_instructions_per_jpeg_pixel = 0;
constexpr double clock_instructions_per_gif_pixel = 0;
constexpr double clock_instructions_per_scaled_source_pixel = 0;
constexpr double clock_instructions_per_scaled_pixel = 0;
constexpr double clock_instructions_per_reading_frame = 0;
