/*
 * Lays out the story's folders, fills them with scripts and pictures, and makes play screens that
 * read from them. The novel and the screens stay members of StoryFolder and are handed to each
 * play screen. TraceCapture points the kit's one trace at its own stream, so captures must not
 * overlap: the end of one switches tracing off altogether.
 */
#include "story_folder.h"

#include <gtest/gtest.h>

#include "platform/decode/png_writer.h"
#include "platform/kit.h"
#include "player/pause_menu_state.h"

std::unique_ptr<State> PlayerTestScreens::makeMainMenu(Engine& engine) {
    return std::make_unique<BlankState>(&engine);
}

std::unique_ptr<State> PlayerTestScreens::makePauseMenu(Engine& engine, const ReadingPlace&) {
    ++pauseMenusMade;
    return std::make_unique<PauseMenuState>(&engine, load_font(pause_menu_font));
}

StoryFolder::StoryFolder() {
    for (const char* subfolder : {"script", "background", "foreground"}) {
        makeFolder(folder + "/" + subfolder);
    }
}

void StoryFolder::writeScript(std::string_view bytes, const std::string& name) {
    writeFile(folder + "/script/" + name, bytes);
}

void StoryFolder::writePicture(const std::string& subfolder, const std::string& name, int width, int height,
                               uint16_t colour565) {
    const std::vector<uint16_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), colour565);
    // A failed ASSERT leaves just this function. The test that called it is marked as failed but
    // carries on without the picture.
    ASSERT_TRUE(write_png_file(folder + "/" + subfolder + "/" + name, pixels.data(), width, height))
        << "cannot write " << subfolder << "/" << name;
}

std::unique_ptr<PlayState> StoryFolder::play(Engine* engine) {
    return playInFont(load_font(play_screen_font), engine);
}

std::unique_ptr<PlayState> StoryFolder::playInFont(FontHandle font, Engine* engine) {
    return std::make_unique<PlayState>(engine, &novel, screens, std::move(font));
}

TraceCapture::TraceCapture() {
    set_trace(&stream);
}

// Detaches the stream before it is destroyed, so that later drawing calls don't write to a dead
// object.
TraceCapture::~TraceCapture() {
    set_trace(nullptr);
}

std::vector<std::string> TraceCapture::lines() const {
    return splitLines(stream.str());
}
