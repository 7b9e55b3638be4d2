#pragma once

#include <cstddef>
#include <string_view>

#include "core/state.h"
#include "library/novel.h"
#include "library/play_screen_factory.h"
#include "platform/kit.h"

// The console's system font that the selection screen draws its titles in.
inline constexpr std::string_view selection_screen_font = "flash0:/font/ltn0.pgf";

// The first screen: the catalogue as a strip of thumbnails and titles.
class NovelMenuState : public State {
public:
    // Scans novels/ and loads the screen's font; Cross asks playScreens for the selected novel's
    // play screen, and a novel that stays selected a fifth of a second has its first page
    // prepared. playScreens outlives the screen.
    NovelMenuState(Engine* engine, PlayScreenFactory& playScreens);
    // Lists the given novels instead of scanning novels/: a tool that plays one novel wherever
    // it lies opens it through the same screen.
    NovelMenuState(Engine* engine, PlayScreenFactory& playScreens, NovelList catalogue);
    ~NovelMenuState() override;

    void update() override;
    void draw() override;

    const NovelList& catalogue() const { return novels; }
    size_t selectedIndex() const { return selected; }

private:
    void loadFont();
    // A click on a novel beside the selected one selects it; true when it did, so that the
    // click opens nothing. The selected one opens as Cross opens it.
    bool selectClickedNovel();
    // Opens the novel the factory names, once, at the first update; false where there is none.
    bool openAskedNovel();
    void drawNovel(int x, int y, Novel* novel, bool isSelected);

    PlayScreenFactory& playScreens;
    NovelList novels;
    size_t selected = 0;
    // Updates since the selection last changed, counted up to the one that prepares it.
    int updatesSelected = 0;
    bool askedForNovelToOpen = false;
    FontHandle font;
};
