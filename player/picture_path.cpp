#include "player/picture_path.h"

bool staysInsideNovelFolder(std::string_view pictureName) {
    // The name is joined after the picture folder, so a leading '/' stays inside it; the picture
    // folder itself lies one level below the novel's folder.
    int depth = 1;
    while (!pictureName.empty()) {
        const size_t slash = pictureName.find('/');
        const std::string_view component = pictureName.substr(0, slash);
        if (component == "..") {
            --depth;
            if (depth < 0) {
                return false;
            }
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        pictureName = slash == std::string_view::npos ? std::string_view() : pictureName.substr(slash + 1);
    }
    return true;
}
