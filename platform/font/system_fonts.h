#pragma once
// The console's system fonts: where their files lie here and the metrics of their substitutes.

#include <string>
#include <string_view>

// Whether the path names a firmware file ("flash0:/...").
bool is_firmware_path(std::string_view path);
// The firmware path in the firmware-font folder "flash0/" of the working folder.
std::string firmware_file(std::string_view path);
// The file name of a path without its folders.
std::string file_name(std::string_view path);
// The char_height of a system font by its file name: the small ltn8.pgf to ltn15.pgf have 14,
// every other font 17.
int system_font_char_height(std::string_view name);
