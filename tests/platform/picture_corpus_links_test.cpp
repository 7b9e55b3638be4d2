// The corpus's ".jpeg" files reach the kit through links of the test program's own: links that
// another run left in the temporary folder, pointing nowhere, change no result.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "picture_corpus.h"
#include "support/temp_folder.h"
#include "support/test_rerun.h"

namespace {

namespace fs = std::filesystem;

// A dangling link for each ".jpeg" entry where an older test program kept its links, under the
// name it gave it.
void seedDanglingLinks(const fs::path& links) {
    fs::create_directories(links);
    for (const corpus::Entry& entry : corpus::read_manifest()) {
        if (!entry.path.ends_with(".jpeg")) {
            continue;
        }
        std::string name = entry.path.substr(0, entry.path.size() - 5) + ".jpg";
        std::replace(name.begin(), name.end(), '/', '_');
        fs::create_symlink(links / "gone" / name, links / name);
    }
}

TEST(PictureCorpusLinks, StaleLinksInTheTemporaryFolderChangeNoCorpusResult) {
    const support::TempFolder stale("hanashi-stale");
    seedDanglingLinks(stale.path("hanashi-corpus-jpeg-links"));
    // The corpus tests of the ".jpeg" files, whose names end so.
    const std::optional<support::TestRun> run =
        support::runTestsAgain("*Corpus*_jpeg", {"TMPDIR=" + stale.path().string()});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitStatus, 0) << run->output;
    EXPECT_NE(run->output.find("[  PASSED  ]"), std::string::npos) << run->output;
    EXPECT_EQ(run->output.find("[  FAILED  ]"), std::string::npos) << run->output;
}

}  // namespace
