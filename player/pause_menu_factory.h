#pragma once

#include <memory>

#include "core/state.h"
#include "player/bookmark_store.h"

class Engine;

// Makes the menu that the play screen opens over itself with Start.
class PauseMenuFactory {
public:
    virtual ~PauseMenuFactory() = default;

    // place is where the reader is, for Save to keep.
    virtual std::unique_ptr<State> makePauseMenu(Engine& engine, const ReadingPlace& place) = 0;
};
