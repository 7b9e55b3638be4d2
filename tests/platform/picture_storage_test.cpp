// The handheld's storage model against the figures of its budget, and where pictures live.

#include <string>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/byte_size_text.h"
#include "platform/handheld_model.h"
#include "platform/kit.h"
#include "platform/kit_services.h"
#include "platform/kit_settings.h"
#include "platform/picture_storage.h"

namespace {

struct StorageCase {
    const char* name;
    int width;
    int height;
    int format;
    uint64_t bytes;
};

const StorageCase handheld_cases[] = {
    {"1080p background loading in main memory", 1920, 1080, pixel_format_5650, 8u << 20},
    {"800 x 1000 character loading in video memory", 800, 1000, pixel_format_5551, 2u << 20},
    {"thumbnail of 32 bits a pixel", 100, 75, pixel_format_8888, 64u << 10},
    {"screen-sized background", 480, 272, pixel_format_5650, 512u << 10},
    {"sides below 8 are stored as 8", 1, 3, pixel_format_5650, 8 * 8 * 2},
    {"a power of two stays as it is", 256, 8, pixel_format_8888, 256 * 8 * 4},
};

TEST(HandheldStorage, RoundsEachSideUpToAPowerOfTwoOfAtLeast8) {
    for (const StorageCase& row : handheld_cases) {
        EXPECT_EQ(handheld_picture_bytes(row.width, row.height, row.format), row.bytes) << row.name;
    }
}

TEST(HandheldStorage, TheLocationWordSaysWhereAPictureLives) {
    for (const int location : {1, 9, 0x11}) {
        EXPECT_EQ(memory_place(location), MemoryPlace::video) << location;
    }
    for (const int location : {2, 0xa, 0x12}) {
        EXPECT_EQ(memory_place(location), MemoryPlace::main) << location;
    }
}

TEST(HandheldStorage, TheVideoMemoryBesideTheBuffersIsLessThanACharacterOf800x1000Needs) {
    const KitSettings handheld = handheld_kit_settings();
    EXPECT_EQ(handheld.foreground_budget, 1'540'096u);
    EXPECT_EQ(handheld.storage, PictureStorage::handheld);
    EXPECT_GT(handheld_picture_bytes(800, 1000, pixel_format_5551), handheld.foreground_budget);
}

// This kit keeps 5:6:5 pictures in 16 bits a pixel and the others in 32, each row a whole number
// of 32-bit words; a 5:5:5:1 picture adds the 5:6:5 copy its drawing keeps.
TEST(DesktopStorage, CountsTheBytesThisKitHolds) {
    EXPECT_EQ(desktop_picture_bytes(3, 2, pixel_format_5650), 8u * 2);
    EXPECT_EQ(desktop_picture_bytes(3, 2, pixel_format_8888), 12u * 2);
    EXPECT_EQ(desktop_picture_bytes(3, 2, pixel_format_5551), 12u * 2 + 8u * 2);
}

TEST(PictureBytes, CountsByTheStorageOfTheKitSettings) {
    {
        const KitServices handheld(handheld_kit_settings());
        EXPECT_EQ(picture_bytes(100, 75, pixel_format_8888), 64u << 10);
    }
    const KitServices desktop(desktop_kit_settings());
    EXPECT_EQ(picture_bytes(100, 75, pixel_format_8888), 100u * 75 * 4);
}

struct LoadBoundCase {
    const char* name;
    int width;
    int height;
    int location;
    int format;
    // The failure load_image gives, or empty where the memory bound lets the picture through
    // (its cut pixel data then fails the decode).
    std::string refusal;
};

// On the handheld, a picture whose storage does not fit the memory its location names is
// refused from its header, with the figures in its log line; one that fits goes on to decode.
TEST(HandheldStorage, APictureTooLargeForItsMemoryIsRefusedFromItsHeader) {
    const KitServices handheld(handheld_kit_settings());
    const LoadBoundCase cases[] = {
        {"800 x 1000 character in video memory", 800, 1000, 0x11, pixel_format_5551,
         "800 x 1000 pixels need 2 MiB of video memory, more than the 1.5 MiB a picture may take"},
        {"the same character in main memory", 800, 1000, 2, pixel_format_5551, ""},
        {"1080p background in main memory", 1920, 1080, 0x12, pixel_format_5650, ""},
        {"4096 x 4096 background in main memory", 4096, 4096, 0x12, pixel_format_5650,
         "4096 x 4096 pixels need 32 MiB of main memory, more than the " +
             byte_size_text(handheld_kit_settings().largest_main_memory_picture) + " a picture may take"},
        {"small character in video memory", 300, 400, 0x11, pixel_format_5551, ""},
    };
    for (const LoadBoundCase& row : cases) {
        const std::string path = fixtures::temp_path("bound.png");
        fixtures::write_bytes(path, fixtures::png_claiming(static_cast<uint32_t>(row.width),
                                                           static_cast<uint32_t>(row.height)));
        EXPECT_EQ(load_image(path, row.location, row.format), nullptr) << row.name;
        if (row.refusal.empty()) {
            EXPECT_EQ(image_load_failure().find("memory"), std::string::npos)
                << row.name << ": " << image_load_failure();
        } else {
            EXPECT_EQ(image_load_failure(), row.refusal) << row.name;
        }
    }
}

TEST(DesktopStorage, NoPictureIsRefusedForTheMemoryItsLocationNames) {
    const KitServices desktop(desktop_kit_settings());
    const std::string path = fixtures::temp_path("bound_desktop.png");
    fixtures::write_bytes(path, fixtures::png_claiming(4096, 4096));
    EXPECT_EQ(load_image(path, 0x11, pixel_format_5551), nullptr);
    EXPECT_EQ(image_load_failure().find("memory"), std::string::npos) << image_load_failure();
}

struct ForegroundLoadCase {
    const char* name;
    uint64_t shown;  // bytes the foregrounds shown take
    int width;
    int height;
    int scaledWidth;
    int scaledHeight;
    bool fits;
    const char* refusal;  // what a refusal says; empty where it fits
};

// A need is rounded up and a free amount down, so a refusal never seems to fit.
const ForegroundLoadCase foreground_loads[] = {
    {"an 800 x 1000 character needs its loaded picture alone", 0, 800, 1000, 435, 544, false,
     "needs 2.0 MiB of video memory while it loads; 1.4 MiB are free"},
    {"a small character where its loaded picture alone does not fit", 1280u << 10, 200, 400, 200, 400, false,
     "needs 0.3 MiB of video memory while it loads; 0.2 MiB are free"},
    {"a small character whose copy does not fit beside its loaded picture", 1u << 20, 200, 400, 200, 400,
     false, "needs 0.5 MiB of video memory while it loads; 0.4 MiB are free"},
    {"a character that fits with its copy", 0, 200, 400, 200, 400, true, ""},
};

TEST(HandheldModel, AForegroundLoadsWhereItAndItsCopyFitBesideTheBuffersAndTheShown) {
    for (const ForegroundLoadCase& test : foreground_loads) {
        const PictureLoad load =
            handheldForegroundLoad(test.shown, test.width, test.height, test.scaledWidth, test.scaledHeight);
        EXPECT_EQ(load.fits, test.fits) << test.name;
        if (*test.refusal != '\0') {
            EXPECT_EQ(handheldLoadRefusal(load, MemoryPlace::video), test.refusal) << test.name;
        }
    }
}

}  // namespace
