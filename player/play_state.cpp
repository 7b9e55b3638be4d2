#include "player/play_state.h"

PlayState::PlayState(Engine* engine, Novel* novel) : State(engine), novel(novel) {}
PlayState::~PlayState() = default;
void PlayState::update() {}
void PlayState::draw() {}
