#include "app/program_screens.h"

#include "library/novel_menu_state.h"
#include "platform/kit.h"
#include "player/pause_menu_state.h"
#include "player/play_state.h"

std::unique_ptr<State> ProgramScreens::makeMainMenu(Engine& engine) {
    return std::make_unique<NovelMenuState>(&engine, *this);
}

std::unique_ptr<State> ProgramScreens::makePlayScreen(Engine& engine, Novel& novel) {
    return std::make_unique<PlayState>(&engine, &novel, *this, load_font(play_screen_font));
}

void ProgramScreens::prepareFirstPage(const Novel& novel) {
    PlayState::prefetchFirstPage(novel);
}

std::unique_ptr<State> ProgramScreens::makePauseMenu(Engine& engine) {
    return std::make_unique<PauseMenuState>(&engine, load_font(pause_menu_font));
}
