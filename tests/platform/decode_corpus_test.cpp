// Every picture of the shared corpora loads or is refused without crashing or leaking, and what
// loads has the size its header declares.

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kit.h"

namespace {

struct CorpusEntry {
    std::string path;
    std::string format;
    std::string width;
    std::string height;
};

std::vector<CorpusEntry> read_manifest(const std::filesystem::path& manifest) {
    std::vector<CorpusEntry> entries;
    std::ifstream in(manifest);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        CorpusEntry entry;
        std::getline(fields, entry.path, '\t');
        std::getline(fields, entry.format, '\t');
        // The expected outcome: a picture listed as corrupt may still decode whole.
        fields.ignore(std::numeric_limits<std::streamsize>::max(), '\t');
        std::getline(fields, entry.width, '\t');
        std::getline(fields, entry.height, '\t');
        entries.push_back(entry);
    }
    return entries;
}

TEST(PictureCorpus, EveryListedFileLoadsOrIsRefusedCleanly) {
    const std::filesystem::path folder = std::filesystem::path(HANASHI_SHARED_TESTDATA) / "images";
    if (!std::filesystem::exists(folder / "MANIFEST.tsv")) {
        GTEST_SKIP() << "no picture corpus at " << folder;
    }
    const int images_before = live_image_count();
    for (const CorpusEntry& entry : read_manifest(folder / "MANIFEST.tsv")) {
        if (entry.format != "PNG" && entry.format != "JPEG" && entry.format != "GIF") {
            continue;
        }
        const ImageHandle image = load_image((folder / entry.path).string(), 0, pixel_format_8888);
        if (image) {
            EXPECT_EQ(std::to_string(image->width), entry.width) << entry.path;
            EXPECT_EQ(std::to_string(image->height), entry.height) << entry.path;
        }
    }
    EXPECT_EQ(live_image_count(), images_before);
}

}  // namespace
