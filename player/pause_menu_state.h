#pragma once

#include <cstdint>
#include <string_view>

#include "core/state.h"
#include "platform/kit.h"

// The in-game menu over the dimmed play screen: Continue, Save, Load, Quit.
class PauseMenuState : public State {
public:
    explicit PauseMenuState(Engine* engine);
    ~PauseMenuState() override;

    void update() override;
    void draw() override;
    bool drawBelow() override { return true; }

    void drawEntry(int32_t firstY, int index, std::string_view label);
    void drawMenuLine(int32_t y, bool isSelected, std::string_view label);

    FontHandle font;
    int32_t selected = 0;
};
