#pragma once
// Where the selection screen puts its entries, and so how much of a thumbnail can ever show.

#include "platform/kit.h"

namespace selection_layout {

constexpr int entry_x = 10;
constexpr int selected_entry_y = 98;
constexpr int entry_spacing = 85;
// An entry's title starts this far right of its thumbnail's box.
constexpr int title_offset_x = 110;
// Entries drawn on each side of the selected one.
constexpr int entries_beside_selected = 2;

// A thumbnail is drawn at its own size with its top left at x 10 and, in the highest slot, at
// y -72: no more than this part at its top left ever reaches the screen.
constexpr int shown_thumbnail_width = screen_width - entry_x;
constexpr int shown_thumbnail_height =
    screen_height - (selected_entry_y - entries_beside_selected * entry_spacing);

}  // namespace selection_layout
