#include "app/program_screens.h"

#include <filesystem>
#include <utility>

#include "library/novel_menu_state.h"
#include "platform/kit.h"
#include "player/pause_menu_state.h"
#include "player/play_state.h"

ProgramScreens::ProgramScreens(std::string savesFolder) : bookmarks(std::move(savesFolder)) {}

void ProgramScreens::openAt(std::string novelFolder, std::size_t firstCommand) {
    onlyNovel = std::move(novelFolder);
    openingCommand = firstCommand;
}

std::unique_ptr<State> ProgramScreens::makeMainMenu(Engine& engine) {
    if (!onlyNovel) {
        return std::make_unique<NovelMenuState>(&engine, *this);
    }
    NovelList catalogue;
    catalogue.push_back(std::make_unique<Novel>(*onlyNovel));
    return std::make_unique<NovelMenuState>(&engine, *this, std::move(catalogue));
}

std::unique_ptr<State> ProgramScreens::playScreenAt(Engine& engine, Novel& novel, std::size_t firstCommand) {
    return std::make_unique<PlayState>(&engine, &novel, *this, load_font(play_screen_font),
                                       PlayOpening{&bookmarks, firstCommand, skipAll});
}

std::unique_ptr<State> ProgramScreens::makePlayScreen(Engine& engine, Novel& novel) {
    if (const std::optional<std::size_t> opening = std::exchange(openingCommand, std::nullopt)) {
        return playScreenAt(engine, novel, *opening);
    }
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
    if (openingCommand) {
        return std::filesystem::path(*onlyNovel).filename().string();
    }
    return bookmarks.takeNovelToOpen();
}

void ProgramScreens::prepareFirstPage(const Novel& novel) {
    PlayState::prefetchFirstPage(novel);
}

std::unique_ptr<State> ProgramScreens::makePauseMenu(Engine& engine, const ReadingPlace& place) {
    return std::make_unique<PauseMenuState>(&engine, load_font(pause_menu_font), &bookmarks, place);
}
