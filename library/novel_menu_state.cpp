#include "library/novel_menu_state.h"

NovelMenuState::NovelMenuState(Engine* engine) : State(engine) {}
NovelMenuState::~NovelMenuState() = default;
void NovelMenuState::update() {}
void NovelMenuState::draw() {}
