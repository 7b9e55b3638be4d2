#pragma once

#include <deque>
#include <memory>

#include "core/main_menu_factory.h"
#include "core/state.h"

// The stack of screens and the frame loop that updates and draws them.
class Engine {
public:
    // Sets up the kit and pushes the main menu that mainMenus makes; mainMenus outlives the Engine.
    explicit Engine(MainMenuFactory& mainMenus);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void push(std::unique_ptr<State> state);
    // Moves the top state to pendingDelete. The stack must not be empty.
    void pop();
    // Retires every state and pushes a new main menu.
    void reset();
    // The frame loop; returns once quit is set.
    void run();

    size_t stackSize() const { return stack.size(); }

private:
    void setUpKit();
    // Updates the states from the top down until a pass runs without a change of the stack;
    // answers the states to draw, bottom first.
    std::deque<State*> updatePass();
    // One visit of the stack from the top; stops early when an update changes the stack.
    void visitStates(std::deque<State*>& drawList);
    void drawStates(const std::deque<State*>& drawList);
    void deletePending();

    MainMenuFactory& mainMenus;
    std::deque<std::unique_ptr<State>> stack;          // bottom first
    std::deque<std::unique_ptr<State>> pendingDelete;  // oldest first
    bool stackChanged = false;
};
