#pragma once
// The memory the shown foregrounds may take together (kit settings), counted as the kit settings
// count pictures. On the handheld a foreground is loaded into the video memory it is shown from,
// so its loaded picture and its scaled copy must both fit there while the copy is made.

#include <cstdint>
#include <string>

#include "platform/fault.h"

class ForegroundBudget {
public:
    // Why a foreground of the loaded size, shown at the scaled size, cannot join the ones shown
    // (Fault::overBudget); none where it fits.
    Refusal refusal(int loadedWidth, int loadedHeight, int shownWidth, int shownHeight) const;
    void add(int shownWidth, int shownHeight);
    void clear() { used = 0; }

private:
    uint64_t used = 0;
};
