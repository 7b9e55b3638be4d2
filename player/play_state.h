#pragma once

#include <deque>
#include <memory>
#include <string_view>

#include "core/state.h"
#include "platform/kit.h"
#include "player/text_line.h"
#include "script/script.h"

class Novel;

// The screen that plays one novel: background, foregrounds and the text box, driven by the
// novel's script.
class PlayState : public State {
public:
    // Loads the font, reads main.scr and runs it to its first waiting text.
    PlayState(Engine* engine, Novel* novel);
    ~PlayState() override;

    void update() override;
    void draw() override;

    void startScript(std::string_view fileName);
    // The new foreground, or null when the picture could not be loaded.
    Image* addForeground(std::string_view fileName, int32_t x, int32_t y);
    void clearForegrounds();
    void loadBackground(std::string_view fileName);
    void addText(std::string_view text, LineKind kind);
    void addTextLine(std::string_view text, LineKind kind);

    ImageHandle background;
    std::deque<ImageHandle> foregrounds;
    float scaleX = 1.875f;
    float scaleY = 17.0f / 12.0f;
    FontHandle font;
    Novel* novel;
    std::unique_ptr<Script> script;
    std::deque<TextLine> lines;

private:
    // The text box: the newest lines at the bottom of the screen, older ones above.
    void drawTextBox();
};
