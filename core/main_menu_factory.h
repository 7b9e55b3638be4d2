#pragma once

#include <memory>

#include "core/state.h"

class Engine;

// Makes the screen the Engine starts with and the one each reset starts again with, so that the
// frame loop never names a screen. The command line builds the program's own.
class MainMenuFactory {
public:
    virtual ~MainMenuFactory() = default;

    virtual std::unique_ptr<State> makeMainMenu(Engine& engine) = 0;
};
