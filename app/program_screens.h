#pragma once
// The program's screens, made in one place: the novel selection screen as the main menu, the
// play screen it opens, and the pause menu the play screen opens.

#include <memory>

#include "core/main_menu_factory.h"
#include "library/play_screen_factory.h"
#include "player/pause_menu_factory.h"

class ProgramScreens final : public MainMenuFactory, public PlayScreenFactory, public PauseMenuFactory {
public:
    std::unique_ptr<State> makeMainMenu(Engine& engine) override;
    std::unique_ptr<State> makePlayScreen(Engine& engine, Novel& novel) override;
    void prepareFirstPage(const Novel& novel) override;
    std::unique_ptr<State> makePauseMenu(Engine& engine) override;
};
