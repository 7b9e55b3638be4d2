/*
 * Turns a pointer press into a change of selection by testing the same slots that the list draws
 * around the selected entry. The menu's update calls it on Cross before opening anything: true
 * means the press only moved the selection, false leaves the press to open the selected novel.
 */
#include "library/novel_menu_state.h"
#include "library/selection_layout.h"
#include "platform/pointer.h"

using selection_layout::entries_beside_selected;
using selection_layout::entry_spacing;
using selection_layout::selected_entry_y;

namespace {

// A slot spans its thumbnail's box and the gap below it, across the whole screen.
constexpr int slot_box_height = 75;

}  // namespace

bool NovelMenuState::selectClickedNovel() {
    if (!pointer.moved || pointer.x < 0 || pointer.x >= screen_width || pointer.y < 0 ||
        pointer.y >= screen_height) {
        return false;
    }
    for (int offset = -entries_beside_selected; offset <= entries_beside_selected; ++offset) {
        // The entry at offset 1 has its top at 98 + 85 = 183.
        const int top = selected_entry_y + offset * entry_spacing;
        // Signed arithmetic keeps the step above the first novel at -1, which the range check
        // rejects, where a size_t would wrap.
        const long index = static_cast<long>(selected) + offset;
        const bool under = pointer.y >= top && pointer.y < top + slot_box_height;
        if (offset != 0 && under && index >= 0 && index < static_cast<long>(novels.size())) {
            selected = static_cast<size_t>(index);
            return true;
        }
    }
    return false;
}
