// Output files that keep the reason of their first failed write, for the message that names it.

#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/output_file_buffer.h"

namespace {

// The size is checked after close, when no text can still be waiting in the buffer. It must be
// 100001 bytes: the line and its line feed.
TEST(OutputFileBuffer, WritesWhatItIsGivenWhole) {
    const std::string path = fixtures::temp_path("whole.txt");
    OutputFileBuffer buffer;
    ASSERT_TRUE(buffer.open(path)) << buffer.fault();
    const std::string line(100000, 'a');
    std::ostream(&buffer) << line << '\n';
    EXPECT_TRUE(buffer.close()) << buffer.fault();
    EXPECT_EQ(buffer.fault(), "");
    EXPECT_EQ(std::filesystem::file_size(path), line.size() + 1);
}

struct FailedOutput {
    const char* name;
    std::string path;
    std::string fault;
};

// The rows fail at different moments: /dev/full opens and then refuses the bytes, while the
// missing folder and the folder already fail to open. Both ways must leave the same kind of
// reason.
TEST(OutputFileBuffer, ThatCannotBeWrittenKeepsTheSystemsReason) {
    const FailedOutput cases[] = {
        {"a full device", "/dev/full", "No space left on device"},
        {"a missing folder", fixtures::temp_path("absent/trace.txt"), "No such file or directory"},
        {"a folder", std::filesystem::path(fixtures::temp_path("x")).parent_path().string(),
         "Is a directory"},
    };
    for (const FailedOutput& row : cases) {
        OutputFileBuffer buffer;
        std::ostream out(&buffer);
        if (buffer.open(row.path)) {
            // The flush pushes the text to the device now, so that the failure shows in the stream
            // before the next check.
            out << std::string(200000, 'a') << std::flush;
            EXPECT_FALSE(out) << row.name;
            // A stream in a failed state passes nothing on, so without this the second write would
            // never reach the buffer.
            out.clear();
            // Later writes change nothing: the first reason stays.
            out << "more" << std::flush;
        }
        // Closing reports failure even where nothing was opened, and the reason can still be read
        // afterwards.
        EXPECT_FALSE(buffer.close()) << row.name;
        EXPECT_EQ(buffer.fault(), row.fault) << row.name;
    }
}

}  // namespace
