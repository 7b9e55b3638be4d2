#include "player/pause_menu_state.h"

PauseMenuState::PauseMenuState(Engine* engine) : State(engine) {}
PauseMenuState::~PauseMenuState() = default;
void PauseMenuState::update() {}
void PauseMenuState::draw() {}
