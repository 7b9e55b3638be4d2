#pragma once
// Names of a novel's files as the checker reports them, and the names the memory card would
// find for them whatever their case.

#include <string>
#include <string_view>
#include <vector>

// The name with its last extension replaced: "sky.jpeg" with ".jpg" gives "sky.jpg".
std::string withExtension(std::string_view name, std::string_view extension);
// The entries of the folder whose names differ from name only in case, name itself left out.
std::vector<std::string> namesDifferingInCase(const std::string& folder, std::string_view name);
// What a message says of a missing file: "no such file in background/", with the names that
// differ from it only in case where more than one does, which the memory card cannot choose
// between.
std::string missingFileDetail(const std::string& path, std::string_view subfolder);
// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names);
