#pragma once
// The memory the shown foregrounds may take together (kit settings), counted as the kit settings
// count pictures. This kit shows foregrounds of the same file, unchanged, at the same size from
// one shared picture, so it counts each distinct picture once. On the handheld every foreground
// is a picture of its own, loaded into the video memory it is shown from, so its loaded picture
// and its scaled copy must both fit there while the copy is made.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fault.h"
#include "platform/file_stamp.h"

class ForegroundBudget {
public:
    // Why a foreground of the file at path, of the loaded size, shown at the scaled size, cannot
    // join the ones shown (Fault::overBudget); none where it fits.
    Refusal refusal(std::string_view path, int loadedWidth, int loadedHeight, int shownWidth,
                    int shownHeight) const;
    // Whether a foreground of the file at path, shown at that size, shares the picture of one
    // shown already.
    bool sharesShownPicture(std::string_view path, int shownWidth, int shownHeight) const;
    void add(std::string_view path, int shownWidth, int shownHeight);
    void clear();

private:
    struct ShownPicture {
        std::string path;
        FileStamp stamp;
        int width;
        int height;
    };

    std::vector<ShownPicture> shown;  // one per distinct picture
    uint64_t used = 0;
};
