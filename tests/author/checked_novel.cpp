/*
 * Builds small novels on disk and runs the checker on them, so that tests can compare its report
 * with figures worked out by hand. A NovelsFolder is filled first, through write, and the path
 * that novel gives is then handed to Checker::check. withFolderAsN cuts that path from the
 * findings, so expected text does not depend on where the temporary folder lies.
 */
#include "checked_novel.h"

#include <fstream>

#include <gtest/gtest.h>

#include "author/check/novel_check.h"
#include "platform/picture_fixtures.h"

namespace checked {

std::string pngHeader(int width, int height) {
    fixtures::Bytes bytes =
        fixtures::png_header_only(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    fixtures::append_big_endian(bytes, 0);
    // A PNG chunk gives its length before its type, so the zero goes in ahead of IDAT.
    bytes.insert(bytes.end(), {'I', 'D', 'A', 'T'});
    return std::string(bytes.begin(), bytes.end());
}

NovelsFolder::NovelsFolder() {
    std::filesystem::create_directories(root / "novels");
}

std::string NovelsFolder::novel(const std::string& novel) const {
    return (root / "novels" / novel).string();
}

void NovelsFolder::write(const std::string& novel, const std::string& relative,
                         const std::string& bytes) const {
    const std::filesystem::path path = root / "novels" / novel / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // A failed open leaves the stream failed too, so this covers both steps; ADD_FAILURE lets the
    // test run on.
    if (!out) {
        ADD_FAILURE() << "cannot write " << path;
    }
}

void NovelsFolder::writeSoundNovel(const std::string& novel) const {
    write(novel, "info.txt", "title=Sound\n");
    write(novel, "thumbnail.png", pngHeader(100, 75));
    write(novel, "script/main.scr", "text Hi\n");
}

Checker::Checker(ProgramShare program, bool handheld)
    : textFont(make_fixed_font(14, 10)), titleFont(make_fixed_font(17, 10)) {
    settings.handheld = handheld;
    settings.program = std::move(program);
    // settings borrows the fonts from the two handles, so it must not be used once they are gone.
    settings.textFont = textFont.get();
    settings.titleFont = titleFont.get();
}

NovelReport Checker::check(const std::string& folder) const {
    return checkNovel(folder, settings);
}

std::vector<Finding> withFolderAsN(std::vector<Finding> findings, const std::string& folder) {
    for (Finding& finding : findings) {
        if (finding.file.starts_with(folder)) {
            finding.file = "N" + finding.file.substr(folder.size());
        }
    }
    return findings;
}

}  // namespace checked
