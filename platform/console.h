#pragma once
// The console's own services in their Linux form: directory listing, file status, the tick
// clock and the working folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The names in a folder, "." and ".." included, in bytewise order; none for a missing folder.
std::vector<std::string> list_directory(std::string_view path);
// A folder's listing as list_directory gives it, and the system's reason ("Permission denied")
// where the folder exists but cannot be listed; the reason is empty for a missing folder.
struct FolderListing {
    std::vector<std::string> names;
    std::string reason;
};
FolderListing read_directory(std::string_view path);
// Whether anything exists at the path.
bool file_status(std::string_view path);
// The system's reason the path's status cannot be had although the path may exist (a folder on
// the way that may not be searched, a link loop); empty where it has a status or is plainly
// missing (no such name, or a name on the way that is no folder).
std::string file_status_fault(std::string_view path);
// Whether two names are the same name on the memory card, whose file system finds names
// whatever the case of their ASCII letters.
bool same_name_any_case(std::string_view left, std::string_view right);
// The path the memory card would open for path: path itself where it exists; else, folder by
// folder from the first, each missing name replaced by the one entry of its folder that matches
// it whatever its case. Empty where a name has no such entry, or more than one.
std::string find_path_any_case(std::string_view path);
// A monotonic count of microseconds.
uint64_t current_tick();
// Opens /dev/null on each of the three standard descriptors that is closed, so that no file the
// program opens later lands on one of them and receives its log. Called first thing in main.
void open_closed_standard_streams();
// Whether standard input was closed when open_closed_standard_streams ran.
bool started_without_standard_input();
// Makes the folder of the program file the working folder: the part of the path up to its
// last '/'. A path without '/' leaves the working folder as it is. Answers false on failure.
bool change_to_program_folder(std::string_view programPath);
