#pragma once
// The play screen's test ground: a scratch working folder holding novels/Story with its script,
// background and foreground folders, pictures of given sizes, and a capture of the kit trace.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/main_menu_factory.h"
#include "library/novel.h"
#include "library/novel_tree.h"
#include "log_lines.h"
#include "platform/kit.h"
#include "player/pause_menu_factory.h"
#include "player/play_state.h"

constexpr uint16_t red_565 = 0xF800;
constexpr uint16_t green_565 = 0x07E0;
constexpr uint16_t blue_565 = 0x001F;

// A screen that does nothing: the main menu of the player's tests.
class BlankState : public State {
public:
    using State::State;
    void update() override {}
    void draw() override {}
};

// The screens a play screen's Engine asks for: blank main menus, and pause menus as the
// program makes them, counted.
class PlayerTestScreens : public MainMenuFactory, public PauseMenuFactory {
public:
    std::unique_ptr<State> makeMainMenu(Engine& engine) override;
    std::unique_ptr<State> makePauseMenu(Engine& engine, const ReadingPlace& place) override;

    int pauseMenusMade = 0;
};

// The scratch folder is the base, so that it is the working folder before the novel is made.
class StoryFolder : private ScratchWorkingFolder {
public:
    StoryFolder();

    // Writes script/<name> with exactly these bytes.
    void writeScript(std::string_view bytes, const std::string& name = "main.scr");
    // Writes <subfolder>/<name> as a PNG of one colour.
    void writePicture(const std::string& subfolder, const std::string& name, int width, int height,
                      uint16_t colour565 = red_565);

    // The story's play screen as the program makes it, in its own font or in the one given;
    // engine may be null where Start is not pressed.
    std::unique_ptr<PlayState> play(Engine* engine = nullptr);
    std::unique_ptr<PlayState> playInFont(FontHandle font, Engine* engine = nullptr);

    const std::string folder = "novels/Story";
    Novel novel{folder};
    PlayerTestScreens screens;
};

// Every drawing call while it lives, one trace line each.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> lines() const;

private:
    std::ostringstream stream;
};
