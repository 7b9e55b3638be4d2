#pragma once

#include <string_view>

// Whether a picture name, taken relative to one of a novel's picture folders ("background",
// "foreground"), names a file inside the novel's folder: its ".." components never climb above
// the novel's folder. The name is joined after the folder, so a leading '/' is one more separator.
bool staysInsideNovelFolder(std::string_view pictureName);
