/*
 * Answers the reader's comfort keys and turns pages on a timer. update asks takeComfortPress first
 * and returns when it answers true, so advanceAutomatically, called last there, gets no frame in
 * that update.
 */
#include <memory>

#include "core/engine.h"
#include "player/backlog_state.h"
#include "player/help_state.h"
#include "player/pause_menu_state.h"
#include "player/play_state.h"

bool PlayState::takeComfortPress(uint32_t pressed) {
    // The press that shows the text again does nothing else, and auto-advance waits meanwhile:
    // the reader has not seen the page.
    if (hidingText) {
        hidingText = pressed == 0;
        return true;
    }
    if (pressed & (pad_l | pad_up)) {
        engine->push(std::make_unique<BacklogState>(engine, lines, pageStarts, font.get()));
        return true;
    }
    if (pressed & pad_select) {
        engine->push(std::make_unique<HelpState>(engine, load_font(pause_menu_font)));
        return true;
    }
    if (pressed & pad_square) {
        hidingText = true;
        return true;
    }
    // Triangle does not claim the press, so the same update can still turn the page and count
    // reading time.
    if (pressed & pad_triangle) {
        autoAdvance.toggle();
    }
    return false;
}

void PlayState::advanceAutomatically() {
    // With no command left, showNextPage would remove the bookmark, so the timer stops here.
    if (script->nextIndex() >= static_cast<int32_t>(script->commandList().size())) {
        return;
    }
    size_t textLength = 0;
    for (size_t index = pageStarts.back(); index < lines.size(); ++index) {
        textLength += lines[index].text.size();
    }
    if (autoAdvance.frameRead(textLength)) {
        showNextPage();
    }
}
