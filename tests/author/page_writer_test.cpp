// The page writer: frames written on worker threads are the files the screenshot writer makes,
// and a file that cannot be written is reported.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "author/storyboard/page_writer.h"
#include "platform/decode/png_writer.h"
#include "platform/kit.h"
#include "support/temp_folder.h"

namespace {

// Binary mode keeps the bytes as they lie on disk. A file that cannot be opened gives an empty
// string.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each seed gives another picture, so a frame that lands under the wrong file name shows up in the
// comparison. The product is cut to 16 bits: with seed 2, index 40000 gives 80000, stored as
// 14464.
std::vector<uint16_t> frameOf(uint16_t seed) {
    std::vector<uint16_t> frame(screen_width * screen_height);
    for (std::size_t index = 0; index < frame.size(); ++index) {
        frame[index] = static_cast<uint16_t>(index * seed);
    }
    return frame;
}

TEST(PageWriter, WritesEveryFrameAsTheScreenshotWriterDoes) {
    const support::TempFolder folder;
    constexpr int frames = 12;
    {
        PageWriter writer(4);
        for (int index = 0; index < frames; ++index) {
            writer.write(folder.path("page-" + std::to_string(index) + ".png"),
                         frameOf(static_cast<uint16_t>(index + 1)));
        }
        // The files may be read only after finish, since until then the workers may still be
        // writing them. An empty answer means that no path failed.
        EXPECT_TRUE(writer.finish().empty());
        EXPECT_FALSE(writer.failed());
    }
    for (int index = 0; index < frames; ++index) {
        const std::vector<uint16_t> frame = frameOf(static_cast<uint16_t>(index + 1));
        const std::string reference = folder.path("reference.png");
        // One reference file is overwritten in each round, so a failed write has to stop the test:
        // the next comparison would read the reference of an earlier frame.
        ASSERT_TRUE(write_png_file(reference, frame.data(), screen_width, screen_height));
        // Comparing inside EXPECT_TRUE keeps the PNG bytes out of a failure's message, which shows
        // the index instead.
        EXPECT_TRUE(bytesOf(folder.path("page-" + std::to_string(index) + ".png")) == bytesOf(reference))
            << index;
    }
}

// The folder "gone" is never made, so both writes into it fail, while page-0003 between them must
// still be written. Page 2 is queued before page 1, yet the answer lists page 1 first: the order
// is that of the paths, not of the queue.
TEST(PageWriter, ReportsTheFilesItCouldNotWriteInOrder) {
    const support::TempFolder folder;
    PageWriter writer(2);
    writer.write(folder.path("gone/page-0002.png"), frameOf(2));
    writer.write(folder.path("page-0003.png"), frameOf(3));
    writer.write(folder.path("gone/page-0001.png"), frameOf(1));
    EXPECT_EQ(writer.finish(), (std::vector<std::string>{folder.path("gone/page-0001.png"),
                                                         folder.path("gone/page-0002.png")}));
    EXPECT_TRUE(writer.failed());
    EXPECT_TRUE(std::filesystem::exists(folder.path("page-0003.png")));
}

TEST(PageWriter, WritesWhatIsQueuedWhenItGoesWithoutFinish) {
    const support::TempFolder folder;
    {
        // The inner block destroys the writer with no call of finish, so its destructor has to
        // write the whole queue before it returns.
        PageWriter writer(1);
        for (int index = 0; index < 5; ++index) {
            writer.write(folder.path("page-" + std::to_string(index) + ".png"), frameOf(1));
        }
    }
    for (int index = 0; index < 5; ++index) {
        EXPECT_TRUE(std::filesystem::exists(folder.path("page-" + std::to_string(index) + ".png"))) << index;
    }
}

}  // namespace
