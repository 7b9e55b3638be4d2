// With too little memory for a picture or a script, the player goes on as it does for a broken
// file: the picture is logged and left out, the script has no commands, and the run ends well.

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "address_space_cap.h"
#include "e2e/hanashi_run.h"

namespace {

// Room for the program natively and a long novel's script, and not for a 6000 x 6000 picture
// (69 MiB in format 0) or the commands of a script of 20 million lines.
constexpr uint64_t native_address_space = 64u << 20;

// A grey PNG of 6000 x 6000 pixels: some 170 KB, within the kit's picture limits. An interlaced
// one is decoded whole before it is scaled; a plain one is scaled as its rows arrive.
void writeHugeGreyPng(const std::string& path, bool interlaced) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0) << path;
    png_init_io(png, file);
    png_set_IHDR(png, info, 6000, 6000, 8, PNG_COLOR_TYPE_GRAY,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(6000, 90);
    std::vector<png_bytep> rows(6000, row.data());
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

e2e::RunResult playWithLittleMemory(const e2e::FixtureRoot& root, const std::string& padScript) {
    return e2e::runHanashi({"--headless", "--root", root.path(), "--input", "-", "--screenshot",
                            "last:" + root.file("last.png")},
                           padScript, std::chrono::seconds(60),
                           e2e::builtProgramWithLittleMemory(native_address_space));
}

class LittleMemory : public ::testing::Test {
protected:
    void SetUp() override {
        if (!address_space_can_be_capped) {
            GTEST_SKIP() << "a sanitizer's shadow memory does not fit in a capped address space";
        }
    }
};

TEST_F(LittleMemory, APictureThatDoesNotFitIsLoggedAndTheNovelPlaysOn) {
    e2e::FixtureRoot root;
    root.writeInfo("Huge", "title=Huge\n");
    root.writeScript("Huge", "bgload huge.png\ntext Nothing shows.\nbgload red.png\ntext Red shows.\n");
    writeHugeGreyPng(root.novelFolder("Huge") + "/background/huge.png", true);
    root.writeFile("novels/Huge/background/red.png", e2e::pngBytes(480, 272, 255, 0, 0));

    const e2e::RunResult run = playWithLittleMemory(root, "wait 2\npress cross\npress cross\n");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find(
                  "Couldn't load picture: novels/Huge/background/huge.png (too large for the memory left)\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("-- Executing Command 4 of 4..."), std::string::npos) << run.out;
    const e2e::Picture last = e2e::readPicture(root.file("last.png"));
    ASSERT_EQ(last.width, 480);
    EXPECT_EQ(last.rgba[0], 255);
    EXPECT_EQ(last.rgba[1], 0);
}

// Only a band of the rows and the copy shown are held, which the little memory fits.
TEST_F(LittleMemory, APlainPictureTooLargeToHoldWholeIsShownScaledAsItsRowsArrive) {
    e2e::FixtureRoot root;
    root.writeInfo("Huge", "title=Huge\n");
    root.writeScript("Huge", "bgload huge.png\ntext Grey shows.\n");
    writeHugeGreyPng(root.novelFolder("Huge") + "/background/huge.png", false);

    const e2e::RunResult run = playWithLittleMemory(root, "wait 2\npress cross\n");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out.find("Couldn't load picture"), std::string::npos) << run.out;
    const e2e::Picture last = e2e::readPicture(root.file("last.png"));
    ASSERT_EQ(last.width, 480);
    // The grey as the 5:6:5 screen holds it.
    EXPECT_NEAR(last.rgba[0], 90, 4);
    EXPECT_NEAR(last.rgba[1], 90, 4);
}

TEST_F(LittleMemory, AScriptThatDoesNotFitHasNoCommands) {
    e2e::FixtureRoot root;
    root.writeInfo("Long", "title=Long\n");
    // 20 MB of empty lines: twenty million commands, whose places alone take 80 MB.
    const std::string script(20'000'000, '\n');
    root.writeScript("Long", script);

    const e2e::RunResult run = playWithLittleMemory(root, "wait 2\npress cross\n");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(
        run.out.find("Couldn't read script: novels/Long/script/main.scr (too large for the memory left)\n"),
        std::string::npos)
        << run.out.substr(0, 2000);
    EXPECT_EQ(run.out.find("-- Executing Command"), std::string::npos) << run.out.substr(0, 2000);
    EXPECT_NE(run.out.find("-- Reached the end of the script!"), std::string::npos)
        << run.out.substr(0, 2000);
}

// The handheld's longest novels: 160,000 lines of text, 12.7 MB, are read whole and play.
TEST_F(LittleMemory, ANovelOfAHundredAndSixtyThousandLinesPlays) {
    constexpr int line_count = 160'000;
    constexpr std::size_t line_bytes = 79;
    e2e::FixtureRoot root;
    root.writeInfo("Long", "title=Long\n");
    std::string script;
    script.reserve(line_count * line_bytes);
    for (int line = 1; line <= line_count; ++line) {
        std::string text = "text Line " + std::to_string(line) + " of the long night, as the lamp burned low";
        text.resize(line_bytes - 1, '.');
        script += text + "\n";
    }
    ASSERT_EQ(script.size(), 12'640'000u);
    root.writeScript("Long", script);

    const e2e::RunResult run =
        playWithLittleMemory(root, "wait 2\npress cross\nwait 2\npress cross\nwait 2\npress cross\nwait 2\n");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out.find("Couldn't read script"), std::string::npos) << run.out.substr(0, 2000);
    EXPECT_NE(run.out.find("-- Executing Command 3 of 160000...\n"), std::string::npos)
        << run.out.substr(0, 2000);
    const e2e::Picture last = e2e::readPicture(root.file("last.png"));
    EXPECT_EQ(last.width, 480);
}

}  // namespace
