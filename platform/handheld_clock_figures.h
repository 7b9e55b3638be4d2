#pragma once
// Written by tools/count-mips-instructions --fit from the instructions the MIPS build executes
// under qemu-mipsel: those of each term of the handheld's cost model (platform/handheld_clock.h),
// and those of a frame of a page being read.

constexpr double clock_instructions_per_command = 3199.1482;
constexpr double clock_instructions_per_text_byte = 155.8503;
constexpr double clock_instructions_per_picture = 0.0000;
constexpr double clock_instructions_per_png_pixel = 40.4760;
constexpr double clock_instructions_per_png_sample_byte = 31.3468;
constexpr double clock_instructions_per_jpeg_pixel = 103.3922;
constexpr double clock_instructions_per_gif_pixel = 96.3015;
constexpr double clock_instructions_per_scaled_source_pixel = 68.2627;
constexpr double clock_instructions_per_scaled_pixel = 401.4447;
constexpr double clock_instructions_per_reading_frame = 1796106;
