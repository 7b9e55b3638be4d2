#include "author/storyboard/storyboard_play.h"

#include <utility>

#include "core/engine.h"
#include "core/muted_log.h"
#include "library/novel.h"
#include "library/novel_menu_state.h"
#include "platform/exit_signals.h"
#include "platform/kit.h"
#include "player/pause_menu_state.h"
#include "player/play_state.h"

StoryboardPlay::StoryboardPlay(std::string novelFolder, PageRange range, PageSink& sink)
    : novelFolder(std::move(novelFolder)), range(range), sink(sink) {}

void StoryboardPlay::play() {
    const MutedLog muted;
    set_backend(this);
    {
        Engine engine(*this);
        engine.run();
        playScreen = nullptr;
    }
    set_backend(nullptr);
    // The play asked for its own end, and the decodes that follow it (the contact sheet's pages,
    // the thumbnail) would stop at once while quit is set; a signal's end stays the run's.
    quit = exit_signal() != 0;
}

// Cross is held throughout and tapped anew at the first read of every frame, so each frame
// turns one page, while the fresh read after the selection screen opens the novel does not.
RawPad StoryboardPlay::samplePad() {
    RawPad pad;
    pad.buttons = pad_cross;
    pad.taps = frameBegun ? 0 : pad_cross;
    frameBegun = true;
    return pad;
}

void StoryboardPlay::showFrame(const uint16_t* pixels) {
    frameBegun = false;
    if (!recordPage(pixels)) {
        request_exit();
    }
}

bool StoryboardPlay::recordPage(const uint16_t* pixels) {
    // Cross opens the only novel at the first frame, so no frame comes without the play screen.
    if (playScreen == nullptr) {
        return false;
    }
    const Script& script = playScreen->playedScript();
    if (pages == 0) {
        pagesInNovel = countPages(script);
        sink.pagesInNovel(pagesInNovel);
    }
    const auto pageEnd = static_cast<std::size_t>(script.nextIndex());
    const std::size_t pageBegin = std::exchange(pageStart, pageEnd);
    const bool scriptDone = pageEnd == script.commandList().size();
    const Page shown = pageFrom(script, pageBegin);
    // Blank and comment lines after the last waiting text change nothing on the screen.
    if (pages > 0 && scriptDone && !shown.acts) {
        return false;
    }
    ++pages;
    if (range.holds(pages) && !sink.takePage(describePage(pages, shown), pixels)) {
        return false;
    }
    const bool rangeDone = range.last && pages >= *range.last;
    return !scriptDone && !rangeDone && range.first <= pagesInNovel;
}

std::unique_ptr<State> StoryboardPlay::makeMainMenu(Engine& engine) {
    NovelList catalogue;
    catalogue.push_back(std::make_unique<Novel>(novelFolder));
    return std::make_unique<NovelMenuState>(&engine, *this, std::move(catalogue));
}

std::unique_ptr<State> StoryboardPlay::makePlayScreen(Engine& engine, Novel& novel) {
    auto screen = std::make_unique<PlayState>(&engine, &novel, *this, load_font(play_screen_font));
    playScreen = screen.get();
    return screen;
}

void StoryboardPlay::prepareFirstPage(const Novel& novel) {
    PlayState::prefetchFirstPage(novel);
}

std::unique_ptr<State> StoryboardPlay::makePauseMenu(Engine& engine, const ReadingPlace&) {
    return std::make_unique<PauseMenuState>(&engine, load_font(pause_menu_font));
}
