/*
 * Checks reading and writing of the settings file against real files in a fresh temporary folder
 * for each test. Reading reports trouble as a line on standard output and falls back to defaults,
 * so the tests swap the stream buffer of std::cout to catch it; a failed write is reported on
 * standard error instead. Both paths return normally, and the tests judge them by the log, the
 * settings and what lies in the folder.
 */
#include "app/reader_settings_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern needs a writable string
        // of its own; afterwards it holds the name of the folder made.
        std::string pattern = (fs::temp_directory_path() / "hanashi-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        place = pattern;
    }
    void TearDown() override {
        // The overload with an error code does not throw for a file system error, so a failed
        // clean-up does not turn into a test failure.
        std::error_code ignored;
        fs::remove_all(place, ignored);
    }

    // What the reading logs on standard output.
    std::string logOfReading(const std::string& path, SettingsFileContents& contents) const {
        std::ostringstream captured;
        // The old buffer must be put back before captured goes out of scope, or std::cout would
        // keep a pointer to a destroyed buffer.
        std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
        contents = readSettingsFile(path);
        std::cout.rdbuf(saved);
        return captured.str();
    }

    fs::path place;
};

// A missing file is the normal first start: defaults, no log line and damaged false. A folder or a
// bad file also gives the defaults, but sets damaged and logs one line.
TEST_F(SettingsFile, WhatCannotBeUsedGivesTheDefaultsAndOneLineThatSaysWhy) {
    fs::create_directories(place / "folder");
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // it is read. The scale 99 is refused as a whole, giving the default 2, and is not cut down to
    // a limit.
    std::ofstream(place / "damaged") << "scale=99\n";
    std::ofstream(place / "good") << "scale=5\n";
    struct Case {
        const char* what;
        std::string path;
        std::string log;
        int scale;
        bool damaged;
    };
    const Case cases[] = {
        {"a missing file, quietly", (place / "none").string(), "", 2, false},
        {"a good file", (place / "good").string(), "", 5, false},
        {"a folder", (place / "folder").string(),
         "Settings: " + (place / "folder").string() +
             " cannot be used (a folder, not a file); using the defaults\n",
         2, true},
        {"a damaged file", (place / "damaged").string(),
         "Settings: " + (place / "damaged").string() +
             " cannot be used (not key=value lines of the known settings); using the defaults\n",
         2, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // A new object for each row keeps the scale or damaged flag of one reading from passing
        // for the result of the next.
        SettingsFileContents contents;
        EXPECT_EQ(logOfReading(row.path, contents), row.log);
        EXPECT_EQ(contents.settings.scale, row.scale);
        EXPECT_EQ(contents.damaged, row.damaged);
    }
}

TEST_F(SettingsFile, WritingMakesTheFolderAndReplacesTheFileWhole) {
    const std::string path = (place / "config/hanashi/settings").string();
    // Neither config nor config/hanashi exists yet, so the first write has to make both; the
    // second meets an existing file. The two differ in scale, fullscreen and skipAll, the fields
    // checked below.
    writeSettingsFile(path, ReaderSettings{4, true, 30, false});
    writeSettingsFile(path, ReaderSettings{3, false, 30, true});
    SettingsFileContents contents;
    EXPECT_EQ(logOfReading(path, contents), "");
    EXPECT_EQ(contents.settings.scale, 3);
    EXPECT_FALSE(contents.settings.fullscreen);
    EXPECT_TRUE(contents.settings.skipAll);
    // A default-constructed directory_iterator is the end, so the distance counts the entries: 1
    // is the settings file by itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(place / "config/hanashi"), fs::directory_iterator()), 1)
        << "a temporary file was left beside the settings";
}

TEST_F(SettingsFile, AFolderThatCannotBeMadeIsReportedOnStandardError) {
    // "file" is a regular file, so no folder can be made beneath it, whatever the user's
    // permissions are.
    std::ofstream(place / "file") << "x";
    testing::internal::CaptureStderr();
    writeSettingsFile((place / "file/hanashi/settings").string(), ReaderSettings{});
    // Fetching the text also ends the capture, so it has to come before the expectation that may
    // print.
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("cannot write the settings file " + (place / "file/hanashi/settings").string()),
              std::string::npos)
        << error;
}

}  // namespace
