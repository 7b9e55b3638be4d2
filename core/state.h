#pragma once

class Engine;

// One screen of the program. The Engine owns every state on its stack and deletes it at the
// end of the frame in which it leaves the stack.
class State {
public:
    explicit State(Engine* engine) : engine(engine) {}
    virtual ~State() = default;

    // One step of the screen's logic; may push, pop or reset.
    virtual void update() = 0;
    virtual void draw() = 0;
    // Whether the states beneath are drawn (and updated) too.
    virtual bool drawBelow() { return false; }
    virtual bool updateBelow() { return false; }

protected:
    Engine* engine;
};
