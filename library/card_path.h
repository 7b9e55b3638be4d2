#pragma once
// A novel's files as the handheld's memory card finds them: names are found whatever their
// case, so a script's "Room.png" opens "room.png" there, and the player does the same here.

#include <string>

// The path of the file to open for path: path itself where it exists, else the one file whose
// name differs from it only in case (find_path_any_case); path again where there is none.
std::string cardPath(const std::string& path);
// Logs which file was used for the path asked for, where the two differ.
void logCardPath(const std::string& asked, const std::string& used);
