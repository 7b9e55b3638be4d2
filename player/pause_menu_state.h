#pragma once

#include <cstdint>
#include <string_view>

#include "core/state.h"
#include "platform/kit.h"
#include "player/bookmark_store.h"

// The console's system font that the pause menu draws its entries in.
inline constexpr std::string_view pause_menu_font = "flash0:/font/ltn0.pgf";

// The in-game menu over the dimmed play screen: Continue, Save, Load, Quit.
class PauseMenuState : public State {
public:
    // The entries are drawn in font, in the style it has. Save keeps place in bookmarks and Load
    // opens the newest bookmark there; without bookmarks both only go back to the list.
    PauseMenuState(Engine* engine, FontHandle font, BookmarkStore* bookmarks = nullptr,
                   ReadingPlace place = {});
    ~PauseMenuState() override;

    void update() override;
    void draw() override;
    bool drawBelow() override { return true; }

    void drawEntry(int32_t firstY, int index, std::string_view label);
    void drawMenuLine(int32_t y, bool isSelected, std::string_view label);

    // The highlighted entry: 0 Continue, 1 Save, 2 Load, 3 Quit.
    int32_t selectedEntry() const { return selected; }
    const Font* entryFont() const { return font.get(); }

private:
    // The pointer moved over an entry, or clicked one: that entry is the highlighted one.
    void selectEntryUnderPointer();

    FontHandle font;
    int32_t selected = 0;
    BookmarkStore* bookmarks;
    ReadingPlace place;
};
