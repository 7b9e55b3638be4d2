#pragma once

#include <memory>

#include "core/state.h"

class Engine;

// Makes the menu that the play screen opens over itself with Start.
class PauseMenuFactory {
public:
    virtual ~PauseMenuFactory() = default;

    virtual std::unique_ptr<State> makePauseMenu(Engine& engine) = 0;
};
