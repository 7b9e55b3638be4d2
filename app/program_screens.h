#pragma once
// The program's screens, made in one place: the novel selection screen as the main menu, the
// play screen it opens, and the pause menu the play screen opens; and the reader's bookmarks
// they share.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/novel_file_stamps.h"
#include "core/main_menu_factory.h"
#include "library/play_screen_factory.h"
#include "platform/reader_settings.h"
#include "player/bookmark_store.h"
#include "player/novel_reload.h"
#include "player/pause_menu_factory.h"

class ProgramScreens final : public MainMenuFactory,
                             public PlayScreenFactory,
                             public PauseMenuFactory,
                             public NovelReload {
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

    // Watches the open novel's scripts and pictures a few times a second, and reads the novel
    // again, at the page that holds the same command, when one changes or reloadAsked answers true.
    void reloadOnChanges(std::function<bool()> reloadAsked);
    bool reloadsAt(const Novel& novel, std::size_t command) override;

    // Whether holding R skips pages never shown too, and auto-advance's reading time: the
    // reader's settings set them.
    bool skipAll = false;
    int autoReadingTime = ReaderSettings{}.autoReadingTime;

private:
    std::unique_ptr<State> playScreenAt(Engine& engine, Novel& novel, std::size_t firstCommand);

    BookmarkStore bookmarks;
    std::optional<std::string> onlyNovel;  // the folder of the one novel the list holds
    // The novel the next list opens at once, and the command whose page it opens at.
    struct Opening {
        std::string novel;
        std::size_t command = 0;
    };
    std::optional<Opening> opening;
    std::function<bool()> readerAsksReload;
    std::optional<NovelFileStamps> watchedFiles;
    int updatesUnwatched = 0;
};
