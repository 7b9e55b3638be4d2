/*
 * Builds Scripts from real files under the script folder, which the constructor makes before any
 * bytes are written there.
 */
#include "temp_novel.h"

#include <fstream>

#include <gtest/gtest.h>

TempNovel::TempNovel() {
    std::filesystem::create_directory(folder / "script");
}

void TempNovel::writeScript(std::string_view bytes, const std::string& name) {
    // Binary mode keeps line ends as given, and truncating lets a second write replace the first.
    std::ofstream file(folder / "script" / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << "cannot write script " << name;
}

std::unique_ptr<Script> TempNovel::loadScript(const std::string& name) {
    return std::make_unique<Script>((folder / "script" / name).string());
}

std::unique_ptr<Script> TempNovel::scriptOf(std::string_view bytes) {
    writeScript(bytes);
    return loadScript();
}
