#pragma once

#include <string_view>

// Whether a picture name, taken relative to one of a novel's picture folders ("background",
// "foreground"), names a file inside the novel's folder: it is not absolute, and its ".."
// components never climb above the novel's folder.
bool staysInsideNovelFolder(std::string_view pictureName);
