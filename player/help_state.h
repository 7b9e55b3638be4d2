#pragma once

#include <string_view>

#include "core/state.h"
#include "platform/kit.h"

// The buttons and what they do while reading, over the dimmed play screen; any button closes it.
class HelpState : public State {
public:
    // The help is drawn in font, in the style it has.
    HelpState(Engine* engine, FontHandle font);

    void update() override;
    void draw() override;
    bool drawBelow() override { return true; }

private:
    FontHandle font;
};
