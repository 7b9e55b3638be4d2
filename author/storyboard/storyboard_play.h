#pragma once
// Plays a novel headless from its first page to its end through the program's own screens
// (the selection screen, the play screen and its look-ahead), pressing Cross once a frame, and
// hands on every page of a range with the frame that shows it: the frame a headless run saves
// when the reader stops at that page.

#include <cstdint>
#include <memory>
#include <string>

#include "author/storyboard/storyboard_pages.h"
#include "core/main_menu_factory.h"
#include "library/play_screen_factory.h"
#include "platform/backend.h"
#include "player/pause_menu_factory.h"

class PlayState;

// Where the pages go.
class PageSink {
public:
    virtual ~PageSink() = default;
    // The novel's pages, counted from its script before its first page is shown.
    virtual void pagesInNovel(uint64_t count) = 0;
    // A page of the range and the 480 x 272 5:6:5 frame that shows it, valid during the call.
    // false ends the play.
    virtual bool takePage(StoryboardPage page, const uint16_t* frame) = 0;
};

class StoryboardPlay final : public Backend,
                             public MainMenuFactory,
                             public PlayScreenFactory,
                             public PauseMenuFactory {
public:
    // Plays the novel in novelFolder (as the paths of its files begin) when play is called.
    StoryboardPlay(std::string novelFolder, PageRange range, PageSink& sink);

    // Returns after the last page of the range, at the end of the script, or when the sink
    // asks to stop. The player's log is muted meanwhile.
    void play();

    RawPad samplePad() override;
    uint64_t verticalBlankCount() override { return verticalBlanks; }
    void waitForVerticalBlank() override { ++verticalBlanks; }
    // Ends a frame: the page it shows goes to the sink.
    void showFrame(const uint16_t* pixels) override;

    std::unique_ptr<State> makeMainMenu(Engine& engine) override;
    std::unique_ptr<State> makePlayScreen(Engine& engine, Novel& novel) override;
    void prepareFirstPage(const Novel& novel) override;
    std::unique_ptr<State> makePauseMenu(Engine& engine, const ReadingPlace& place) override;

private:
    // Whether the play goes on after the page that the frame shows.
    bool recordPage(const uint16_t* pixels);

    const std::string novelFolder;
    const PageRange range;
    PageSink& sink;
    // The play screen, owned by the Engine's stack while it runs.
    PlayState* playScreen = nullptr;
    bool frameBegun = false;
    uint64_t verticalBlanks = 0;
    uint64_t pages = 0;
    uint64_t pagesInNovel = 0;
    std::size_t pageStart = 0;
};
