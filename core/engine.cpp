#include "core/engine.h"

#include <iostream>

#include "platform/kit.h"

namespace {

constexpr uint32_t background_colour = 0xff000080;

void log_line(const char* line) {
    std::cout << line << std::endl;
}

}  // namespace

Engine::Engine(MainMenuFactory& mainMenus) : mainMenus(mainMenus) {
    setUpKit();
    push(mainMenus.makeMainMenu(*this));
}

Engine::~Engine() = default;

void Engine::setUpKit() {
    init_kit(0);
    keys.autorepeat_init = 40;
    keys.autorepeat_interval = 10;
    keys.autorepeat_mask = pad_up | pad_right | pad_down | pad_left;
    keys.analog_to_dpad = 80;
    init_graphics(pixel_format_5650, 1);
    init_font_kit(0x8000);
    frameskip = 1;
    max_frameskip = 4;
}

void Engine::push(std::unique_ptr<State> state) {
    stack.push_back(std::move(state));
    stackChanged = true;
}

void Engine::pop() {
    // Popping an empty stack would destroy nothing valid; the caller's mistake is left harmless.
    if (stack.empty()) {
        return;
    }
    pendingDelete.push_back(std::move(stack.back()));
    stack.pop_back();
    stackChanged = true;
}

void Engine::reset() {
    log_line("Resetting...");
    for (auto& state : stack) {
        pendingDelete.push_back(std::move(state));
    }
    stack.clear();
    log_line("Creating new Main Menu...");
    push(mainMenus.makeMainMenu(*this));
    log_line("Marking update phase for repetition..");
    stackChanged = true;
    log_line("Done!");
}

void Engine::run() {
    bool skip = false;
    while (!quit) {
        const std::deque<State*> drawList = updatePass();
        if (!skip) {
            drawStates(drawList);
        }
        end_frame();
        const int late = sync_frame(frameskip, max_frameskip, vsync);
        deletePending();
        skip = late != 0;
    }
}

std::deque<State*> Engine::updatePass() {
    std::deque<State*> drawList;
    do {
        drawList.clear();
        stackChanged = false;
        read_keys();
        visitStates(drawList);
    } while (stackChanged);
    return drawList;
}

void Engine::visitStates(std::deque<State*>& drawList) {
    bool updating = true;
    bool collecting = true;
    // By index from the top: an update may push or pop, which moves the stack's elements.
    for (size_t index = stack.size(); index-- > 0;) {
        State* state = stack[index].get();
        if (updating) {
            state->update();
            // The state is alive even if it left the stack: it waits in pendingDelete.
            updating = state->updateBelow();
        }
        if (stackChanged) {
            return;
        }
        if (collecting) {
            drawList.push_front(state);
            collecting = state->drawBelow();
        }
        if (!updating && !collecting) {
            return;
        }
    }
}

void Engine::drawStates(const std::deque<State*>& drawList) {
    start_drawing();
    clear_screen(background_colour);
    for (State* state : drawList) {
        state->draw();
    }
    end_drawing();
}

// Deletes the states that left the stack this frame, the oldest first.
void Engine::deletePending() {
    while (!pendingDelete.empty()) {
        pendingDelete.pop_front();
    }
}
