/*
 * Builds file names and the texts about them for the checker's messages. missingFileDetail reads
 * the folder for names that differ in case and joins them through listed.
 */
#include "author/file_names.h"

#include "platform/console.h"
#include "platform/font/system_fonts.h"

std::string withExtension(std::string_view name, std::string_view extension) {
    // Without a dot rfind gives npos and substr keeps the whole name, so the extension is simply
    // added.
    const std::size_t dot = name.rfind('.');
    return std::string(name.substr(0, dot)) + std::string(extension);
}

std::vector<std::string> namesDifferingInCase(const std::string& folder, std::string_view name) {
    std::vector<std::string> names;
    for (const std::string& entry : list_directory(folder)) {
        if (entry != name && entry != "." && entry != ".." && same_name_any_case(entry, name)) {
            names.push_back(entry);
        }
    }
    return names;
}

std::string missingFileDetail(const std::string& path, std::string_view subfolder) {
    // The path needs a slash, as the part before the last one is the folder to read.
    const std::size_t slash = path.rfind('/');
    std::string detail = "no such file in " + std::string(subfolder) + "/";
    const std::vector<std::string> near = namesDifferingInCase(path.substr(0, slash), file_name(path));
    // A single such name is left unsaid; only two or more are a choice the card cannot make.
    if (near.size() > 1) {
        detail +=
            " (" + listed(near) + " differ from it only in case, and the memory card cannot tell which)";
    }
    return detail;
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (index > 0) {
            // Of three names the second follows a comma and the last an "and".
            text += index + 1 == names.size() ? " and " : ", ";
        }
        text += names[index];
    }
    return text;
}
