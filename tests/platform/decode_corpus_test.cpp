// Every picture of the corpora in tests/data/images/ loads or is refused without crashing or
// leaking, and what loads has the size its header declares.

#include <gtest/gtest.h>

#include "picture_corpus.h"
#include "platform/kit.h"

namespace {

TEST(PictureCorpus, EveryListedFileLoadsOrIsRefusedCleanly) {
    const std::vector<corpus::Entry> entries = corpus::read_manifest();
    ASSERT_FALSE(entries.empty()) << "no pictures listed in " << corpus::images_folder() << "/MANIFEST.tsv";
    const int images_before = live_image_count();
    for (const corpus::Entry& entry : entries) {
        // A picture listed as corrupt may still decode whole.
        const ImageHandle image = load_image(entry.kit_file(), 0, pixel_format_8888);
        if (image) {
            EXPECT_EQ(image->width, entry.width) << entry.path;
            EXPECT_EQ(image->height, entry.height) << entry.path;
        }
    }
    EXPECT_EQ(live_image_count(), images_before);
}

}  // namespace
