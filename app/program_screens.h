#pragma once
// The program's screens, made in one place: the novel selection screen as the main menu, the
// play screen it opens, and the pause menu the play screen opens; and the reader's bookmarks
// they share.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/main_menu_factory.h"
#include "library/play_screen_factory.h"
#include "player/bookmark_store.h"
#include "player/pause_menu_factory.h"

class ProgramScreens final : public MainMenuFactory, public PlayScreenFactory, public PauseMenuFactory {
public:
    // Bookmarks and pages seen are kept in savesFolder.
    explicit ProgramScreens(std::string savesFolder);

    std::unique_ptr<State> makeMainMenu(Engine& engine) override;
    std::unique_ptr<State> makePlayScreen(Engine& engine, Novel& novel) override;
    std::unique_ptr<State> makePlayScreenFromStart(Engine& engine, Novel& novel) override;
    bool hasBookmark(const Novel& novel) const override;
    std::optional<std::string> takeNovelToOpen() override;
    void prepareFirstPage(const Novel& novel) override;
    std::unique_ptr<State> makePauseMenu(Engine& engine, const ReadingPlace& place) override;

    // Makes the list hold only the novel in novelFolder and open it at once, at the page that
    // begins at firstCommand, whatever its bookmark.
    void openAt(std::string novelFolder, std::size_t firstCommand);

    // Whether holding R skips pages never shown too; the reader's settings set it.
    bool skipAll = false;

private:
    std::unique_ptr<State> playScreenAt(Engine& engine, Novel& novel, std::size_t firstCommand);

    BookmarkStore bookmarks;
    std::optional<std::string> onlyNovel;  // the folder of the one novel the list holds
    std::optional<std::size_t> openingCommand;
};
