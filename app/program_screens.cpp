/*
 * Makes the program's screens and decides at which script command a novel opens. A pending
 * `opening`, left by openAt or by a reload, names a novel and a command; takeNovelToOpen offers
 * its name and makePlayScreen uses it up. When it names no novel or another one, the bookmark's
 * resume point decides. Play screens are made through playScreenAt, which also starts the file
 * watch that reloadsAt asks later.
 */
#include "app/program_screens.h"

#include <filesystem>
#include <iostream>
#include <utility>

#include "library/novel_menu_state.h"
#include "platform/kit.h"
#include "platform/log_text.h"
#include "player/pause_menu_state.h"
#include "player/play_state.h"
#include "script/pages.h"
#include "script/script.h"

namespace {

// The open novel's files are looked at every fifteenth update: four times a second.
constexpr int updates_between_looks = 15;

}  // namespace

ProgramScreens::ProgramScreens(std::string savesFolder) : bookmarks(std::move(savesFolder)) {}

void ProgramScreens::openAt(std::string novelFolder, std::size_t firstCommand) {
    // Must come before the move below, which may leave novelFolder empty. A path that ends in a
    // slash has an empty filename, so the folder has to come without one: novels/demo gives demo.
    opening = Opening{std::filesystem::path(novelFolder).filename().string(), firstCommand};
    onlyNovel = std::move(novelFolder);
}

void ProgramScreens::reloadOnChanges(std::function<bool()> reloadAsked) {
    readerAsksReload = std::move(reloadAsked);
}

bool ProgramScreens::reloadsAt(const Novel& novel, std::size_t command) {
    const bool asked = readerAsksReload();
    // When the reader asks, the count is skipped and the reload goes ahead at once. Otherwise
    // calls 1 to 14 after a look return here and the fifteenth compares the files.
    if (!asked && ++updatesUnwatched < updates_between_looks) {
        return false;
    }
    updatesUnwatched = 0;
    const std::optional<std::string> changed = watchedFiles ? watchedFiles->changedFile() : std::nullopt;
    if (!asked && !changed) {
        return false;
    }
    std::cout << "Reloading " << log_text(novel.folder) << ": "
              << (changed ? log_text(*changed) + " changed" : std::string("F5 was pressed")) << '\n'
              << std::flush;
    // The command is kept rather than a page, because an edited script may divide into pages
    // differently.
    opening = Opening{std::string(novel.entryName()), command};
    return true;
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
    NovelReload* reload = nullptr;
    // Without reloadOnChanges the play screen gets a null reload, since reloadsAt would call an
    // empty function.
    if (readerAsksReload) {
        watchedFiles.emplace(novel.folder);
        updatesUnwatched = 0;
        reload = this;
    }
    return std::make_unique<PlayState>(
        &engine, &novel, *this, load_font(play_screen_font),
        PlayOpening{&bookmarks, firstCommand, skipAll, autoReadingTime, reload});
}

std::unique_ptr<State> ProgramScreens::makePlayScreen(Engine& engine, Novel& novel) {
    if (opening && opening->novel == novel.entryName()) {
        // Taking the opening clears it, so the next time this novel is opened its bookmark counts
        // again.
        const std::size_t command = std::exchange(opening, std::nullopt)->command;
        const Script script(PlayState::startScriptPath(novel), novel.folder);
        return playScreenAt(engine, novel, pageHolding(script, command).firstCommand);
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
    if (opening) {
        // The opening stays set, because makePlayScreen still needs its command.
        return opening->novel;
    }
    return bookmarks.takeNovelToOpen();
}

void ProgramScreens::prepareFirstPage(const Novel& novel) {
    PlayState::prefetchFirstPage(novel);
}

std::unique_ptr<State> ProgramScreens::makePauseMenu(Engine& engine, const ReadingPlace& place) {
    return std::make_unique<PauseMenuState>(&engine, load_font(pause_menu_font), &bookmarks, place);
}
