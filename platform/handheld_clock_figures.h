#pragma once
// Written by tools/count-mips-instructions --fit from the instructions the MIPS build executes
// under qemu-mipsel: those of each term of the handheld's cost model (platform/handheld_clock.h),
// and those of a frame of a page being read.

constexpr double clock_instructions_per_command = 3148.7371;
constexpr double clock_instructions_per_text_byte = 156.3712;
constexpr double clock_instructions_per_picture = 0.0000;
constexpr double clock_instructions_per_png_pixel = 40.5153;
constexpr double clock_instructions_per_png_sample_byte = 31.3500;
constexpr double clock_instructions_per_jpeg_pixel = 103.4045;
constexpr double clock_instructions_per_gif_pixel = 97.6676;
constexpr double clock_instructions_per_scaled_source_pixel = 68.1483;
constexpr double clock_instructions_per_scaled_pixel = 401.6667;
constexpr double clock_instructions_per_reading_frame = 1796106;
