// The handheld's storage model against the figures of its budget, and where pictures live.

#include <gtest/gtest.h>

#include "kit_settings_scope.h"
#include "platform/kit.h"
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
        const KitSettingsScope handheld(handheld_kit_settings());
        EXPECT_EQ(picture_bytes(100, 75, pixel_format_8888), 64u << 10);
    }
    const KitSettingsScope desktop(desktop_kit_settings());
    EXPECT_EQ(picture_bytes(100, 75, pixel_format_8888), 100u * 75 * 4);
}

}  // namespace
