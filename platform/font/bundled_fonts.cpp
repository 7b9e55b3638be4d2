#include <sstream>
#include <string>
#include <vector>

#include "platform/file_reader.h"
#include "platform/font/installed_fonts.h"

// The web page carries its fonts in the folder "/fonts" of its file system, with the list of
// faces that "hanashi publish" found its novels' characters in.
namespace {

struct BundledFonts {
    std::string substitute;
    std::vector<FallbackFont> fallbacks;
};

// Without an index of their characters, each face's own character map answers.
BundledFonts read_bundled_fonts() {
    BundledFonts fonts;
    std::istringstream lines(read_file("/fonts/faces.txt", FileKind::info).bytes);
    std::string file;
    int index = 0;
    while (lines >> file >> index) {
        const std::string path = "/fonts/" + file;
        if (fonts.substitute.empty()) {
            fonts.substitute = path;
        }
        fonts.fallbacks.push_back(FallbackFont{path, index, [](char32_t) { return true; }});
    }
    return fonts;
}

const BundledFonts& bundled_fonts() {
    static const BundledFonts fonts = read_bundled_fonts();
    return fonts;
}

}  // namespace

const std::string& substitute_font_file() {
    return bundled_fonts().substitute;
}

const std::vector<FallbackFont>& fallback_fonts() {
    return bundled_fonts().fallbacks;
}
