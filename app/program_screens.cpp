#include "app/program_screens.h"

#include <utility>

#include "library/novel_menu_state.h"
#include "platform/kit.h"
#include "player/pause_menu_state.h"
#include "player/play_state.h"

ProgramScreens::ProgramScreens(std::string savesFolder) : bookmarks(std::move(savesFolder)) {}

std::unique_ptr<State> ProgramScreens::makeMainMenu(Engine& engine) {
    return std::make_unique<NovelMenuState>(&engine, *this);
}

std::unique_ptr<State> ProgramScreens::playScreenAt(Engine& engine, Novel& novel, std::size_t firstCommand) {
    return std::make_unique<PlayState>(&engine, &novel, *this, load_font(play_screen_font),
                                       PlayOpening{&bookmarks, firstCommand, skipAll, autoReadingTime});
}

std::unique_ptr<State> ProgramScreens::makePlayScreen(Engine& engine, Novel& novel) {
    const std::optional<std::size_t> resume =
        bookmarks.resumePoint(novel.entryName(), PlayState::startScriptPath(novel));
    return playScreenAt(engine, novel, resume.value_or(0));
}

std::unique_ptr<State> ProgramScreens::makePlayScreenFromStart(Engine& engine, Novel& novel) {
    return playScreenAt(engine, novel, 0);
}

bool ProgramScreens::hasBookmark(const Novel& novel) const {
    return bookmarks.hasBookmark(novel.entryName());
}

std::optional<std::string> ProgramScreens::takeNovelToOpen() {
    return bookmarks.takeNovelToOpen();
}

void ProgramScreens::prepareFirstPage(const Novel& novel) {
    PlayState::prefetchFirstPage(novel);
}

std::unique_ptr<State> ProgramScreens::makePauseMenu(Engine& engine, const ReadingPlace& place) {
    return std::make_unique<PauseMenuState>(&engine, load_font(pause_menu_font), &bookmarks, place);
}
