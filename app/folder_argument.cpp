/*
 * Stops at one character, so "//" becomes "/".
 */
#include "app/folder_argument.h"

std::string withoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.ends_with('/')) {
        folder.pop_back();
    }
    return folder;
}
