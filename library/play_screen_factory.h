#pragma once

#include <memory>

#include "core/state.h"

class Engine;
class Novel;

// Makes the screen that plays a novel, for the selection screen to push when the reader picks one.
class PlayScreenFactory {
public:
    virtual ~PlayScreenFactory() = default;

    // novel belongs to the selection screen and outlives the play screen's use of it.
    virtual std::unique_ptr<State> makePlayScreen(Engine& engine, Novel& novel) = 0;
    // Starts decoding, ahead, the pictures of the first page the novel's play screen would show,
    // so that Cross shows that page at once.
    virtual void prepareFirstPage(const Novel& novel) = 0;
};
