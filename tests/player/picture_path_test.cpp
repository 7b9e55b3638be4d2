/*
 * Checks, by name alone and without a file on disk, whether a picture's name can lead out of its
 * novel's folder. A name starts one folder below the novel's, so one step up is allowed and a
 * second is not.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "player/picture_path.h"

namespace {

struct PictureNameCase {
    const char* what;
    std::string_view name;
    bool inside;
};

// Each step on the way counts, not just the end: ../../Story/background/x.png comes back into the
// novel and is still refused. In day/../../room.png the first step up just undoes day.
const PictureNameCase picture_name_cases[] = {
    {"plain name", "room.png", true},
    {"in a subfolder", "day/room.png", true},
    {"up into the novel's folder", "../room.png", true},
    {"across to the other picture folder", "../background/room.png", true},
    {"down and back up", "day/../../room.png", true},
    {"current-folder components", "./day/./room.png", true},
    {"doubled slashes", "day//room.png", true},
    {"dots inside a name", "..room.png", true},
    {"empty name", "", true},
    {"leading slash, joined after the folder", "/etc/passwd", true},
    {"leading slash, then up and out", "/../../x.png", false},
    {"two levels up", "../../x.png", false},
    {"two levels up through a subfolder", "day/../../../x.png", false},
    {"up past the novel, back down", "../../Story/background/x.png", false},
    {"parent components only", "../..", false},
};

TEST(PictureName, StaysInsideTheNovelFolderOnlyWhereItDoesNotClimbOut) {
    for (const PictureNameCase& row : picture_name_cases) {
        EXPECT_EQ(staysInsideNovelFolder(row.name), row.inside) << row.what << ": " << row.name;
    }
}

}  // namespace
