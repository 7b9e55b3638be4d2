/*
 * Runs the Engine's frame loop against a fake backend and compares one list of events with the
 * exact order expected. The backend, the test states and the main menu factory append to the same
 * list, so it shows how pad reads, updates, draws, shown frames and deletions follow one another.
 * A test sets up the stack and perhaps an action that pushes, pops or resets during an update,
 * then calls run, which returns once the backend has asked for the exit. The backend and the trace
 * are global settings, so each test has to put them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/engine.h"
#include "core/main_menu_factory.h"
#include "core/state.h"
#include "platform/backend.h"
#include "platform/kit.h"

namespace {

using Events = std::vector<std::string>;

// A pad that holds Cross in every read; it ends the run after quitAfterFrames frames and makes
// the frames in lateFrames miss their vertical blank.
class RecordingBackend : public Backend {
public:
    explicit RecordingBackend(Events& events) : events(events) {}

    // Cross is held from the first read on, so it counts as pressed only in that read. This is why
    // " cross" stands in the first update pass of a run and in no later one.
    RawPad samplePad() override {
        events.push_back("read");
        return RawPad{pad_cross};
    }
    // The blanks are a counter that moves only when the Engine waits or a frame is late, so pacing
    // does not depend on the real time.
    uint64_t verticalBlankCount() override { return blanks; }
    void waitForVerticalBlank() override { ++blanks; }
    void showFrame(const uint16_t*) override {
        events.push_back("show");
        ++framesShown;
        if (lateFrames.count(framesShown)) {
            // Two more blanks pass while this frame is shown, so the Engine finds itself behind
            // and skips drawing the next one.
            blanks += 2;
        }
        if (framesShown == quitAfterFrames) {
            // The request comes in the middle of the last frame, which is still completed: states
            // removed in it are deleted after this.
            request_exit();
        }
    }

    int quitAfterFrames = 1;
    std::set<int> lateFrames;

private:
    Events& events;
    uint64_t blanks = 0;
    int framesShown = 0;
};

// A screen that records its updates (with " cross" when Cross is pressed), draws and deletion,
// and runs `action` at its update number actOnUpdate.
class RecordingState : public State {
public:
    RecordingState(Engine* engine, std::string name, Events& events)
        : State(engine), name(std::move(name)), events(events) {}
    // Records the moment of deletion, which the tests need because a popped state lives on until
    // the end of its frame.
    ~RecordingState() override { events.push_back("delete " + name); }

    void update() override {
        events.push_back("update " + name + (keys.pressed & pad_cross ? " cross" : ""));
        // The count goes up even without an action, so actOnUpdate counts from 1 over all updates
        // of this state. The action may pop this very state, which works because the Engine
        // deletes it only later.
        if (++updates == actOnUpdate && action) {
            action(*engine);
        }
    }
    void draw() override { events.push_back("draw " + name); }
    bool drawBelow() override { return letsDrawBelow; }
    bool updateBelow() override { return letsUpdateBelow; }

    std::function<void(Engine&)> action;
    int actOnUpdate = 1;
    bool letsDrawBelow = false;
    bool letsUpdateBelow = false;

private:
    std::string name;
    Events& events;
    int updates = 0;
};

// Makes main menus that record like any test state: "menu" for the Engine's first, "new menu"
// for each after a reset.
class RecordingMainMenus : public MainMenuFactory {
public:
    explicit RecordingMainMenus(Events& events) : events(events) {}

    std::unique_ptr<State> makeMainMenu(Engine& engine) override {
        auto menu = std::make_unique<RecordingState>(&engine, made.empty() ? "menu" : "new menu", events);
        // The plain pointer is kept before the ownership passes to the Engine. It dangles once the
        // Engine deletes that menu; after that only the number of entries may be used.
        made.push_back(menu.get());
        return menu;
    }

    std::vector<RecordingState*> made;

private:
    Events& events;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend has to be in place before the Engine is made.
        set_backend(&backend);
        engine = std::make_unique<Engine>(mainMenus);
    }
    void TearDown() override {
        // The Engine goes first, because its remaining states still record their deletion in
        // events. The trace is cleared because it may point to a stream local to the test that has
        // just ended.
        engine.reset();
        set_trace(nullptr);
        set_backend(nullptr);
    }

    // The main menu the Engine started with, at the bottom of the stack.
    RecordingState* menu() { return mainMenus.made.front(); }

    RecordingState* push(const std::string& name) {
        auto state = std::make_unique<RecordingState>(engine.get(), name, events);
        // The pointer is taken before the move, and stays valid until the Engine deletes the
        // state.
        RecordingState* pushed = state.get();
        engine->push(std::move(state));
        return pushed;
    }

    // The order matters: the backend and the factory keep references to events, and the Engine,
    // declared last, would be destroyed first.
    Events events;
    RecordingBackend backend{events};
    RecordingMainMenus mainMenus{events};
    std::unique_ptr<Engine> engine;
};

TEST_F(EngineTest, APushedStateIsUpdatedWithAFreshReadAndDrawnInTheSameFrame) {
    // The push happens during the update, so the pass starts again with a new read and reaches the
    // new state. The menu is not drawn, as "play" does not let drawing pass.
    menu()->action = [this](Engine&) { push("play"); };
    engine->run();
    const Events expected = {"read", "update menu cross", "read", "update play", "draw play", "show"};
    EXPECT_EQ(events, expected);
}

TEST_F(EngineTest, APassStartsAgainAfterAPopAndTheRemovedStateIsNotDrawn) {
    RecordingState* top = push("top");
    top->letsUpdateBelow = true;
    top->letsDrawBelow = true;
    // The menu, reached because top lets updates pass, removes the state above it. The second pass
    // no longer sees top, which is deleted only after the frame is shown.
    menu()->action = [](Engine& engine) { engine.pop(); };
    engine->run();
    const Events expected = {"read", "update top cross", "update menu cross",
                             "read", "update menu",      "draw menu",
                             "show", "delete top"};
    EXPECT_EQ(events, expected);
}

TEST_F(EngineTest, StatesAreDrawnBottomFirstWhileTheOneAboveLetsDrawingPass) {
    RecordingState* middle = push("middle");
    RecordingState* top = push("top");
    top->letsDrawBelow = true;
    // Has no effect here: top does not let updates pass, so the pass never gets to middle. The
    // menu is not drawn because middle stops drawing.
    middle->letsUpdateBelow = true;
    engine->run();
    const Events expected = {"read", "update top cross", "draw middle", "draw top", "show"};
    EXPECT_EQ(events, expected);
}

TEST_F(EngineTest, ResetLogsFourLinesPushesANewMainMenuAndDeletesTheOldStatesBottomFirst) {
    push("play");
    RecordingState* pause = push("pause");
    pause->action = [](Engine& engine) { engine.reset(); };

    std::ostringstream log;
    // The log's stream is local, so standard output must get its own buffer back before the test
    // ends, and before any failure is printed.
    std::streambuf* standardOutput = std::cout.rdbuf(log.rdbuf());
    engine->run();
    std::cout.rdbuf(standardOutput);

    // The new main menu is made between the second and third lines, and updated and drawn in
    // the same frame; the old states go at its end, the lowest first.
    const Events expected = {"read", "update pause cross", "read",        "update new menu", "draw new menu",
                             "show", "delete menu",        "delete play", "delete pause"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(engine->stackSize(), 1u);
    EXPECT_EQ(mainMenus.made.size(), 2u);
    EXPECT_EQ(log.str(),
              "Resetting...\nCreating new Main Menu...\nMarking update phase for repetition..\nDone!\n");
}

TEST_F(EngineTest, ASkippedFrameStillUpdatesSyncsAndDeletes) {
    RecordingState* top = push("top");
    // Top pops itself on its second update, which falls in frame 2, the frame skipped because
    // frame 1 was late. That frame has no draw, but still a repeated pass, a show and a deletion.
    top->actOnUpdate = 2;
    top->action = [](Engine& engine) { engine.pop(); };
    backend.lateFrames = {1};
    backend.quitAfterFrames = 3;
    std::ostringstream trace;
    set_trace(&trace);
    engine->run();
    const Events expected = {"read",      "update top cross",
                             "draw top",  "show",
                             "read",      "update top",
                             "read",      "update menu",
                             "show",      "delete top",
                             "read",      "update menu",
                             "draw menu", "show"};
    EXPECT_EQ(events, expected);
    EXPECT_NE(trace.str().find("frame 2 skipped\n"), std::string::npos);
    EXPECT_NE(trace.str().find("frame 3\n"), std::string::npos);
}

TEST_F(EngineTest, QuitBeforeTheFirstFrameRunsNoFrame) {
    // The request is made after the set-up and has to hold until run tests it, before any pad
    // read.
    request_exit();
    engine->run();
    EXPECT_TRUE(events.empty());
}

TEST_F(EngineTest, QuitIsTestedAfterEachFrame) {
    backend.quitAfterFrames = 3;
    engine->run();
    const Events frame = {"read", "update menu", "draw menu", "show"};
    Events expected = {"read", "update menu cross", "draw menu", "show"};
    expected.insert(expected.end(), frame.begin(), frame.end());
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(events, expected);
}

TEST_F(EngineTest, AnEmptyStackShowsOnlyTheClearColour) {
    engine->pop();
    backend.quitAfterFrames = 2;
    std::ostringstream trace;
    set_trace(&trace);
    engine->run();
    EXPECT_EQ(trace.str(), "frame 1\nclear 0xff000080\nframe 2\nclear 0xff000080\n");
    // The clear colour's lowest byte, 0x80, is red. Cut to five bits it is 16, and in the top bits
    // of a 16-bit pixel 16 << 11 is 0x8000.
    EXPECT_EQ(displayed_frame()[0], 0x8000);
    // The menu was popped before run, but its deletion waits for the end of the first frame.
    const Events expected = {"read", "show", "delete menu", "read", "show"};
    EXPECT_EQ(events, expected);
}

TEST_F(EngineTest, PopOnAnEmptyStackDoesNothing) {
    engine->pop();
    engine->pop();
    EXPECT_EQ(engine->stackSize(), 0u);
    engine->run();
    const Events expected = {"read", "show", "delete menu"};
    EXPECT_EQ(events, expected);
}

TEST_F(EngineTest, SetUpGivesThePadAndPacingTheProgramsSettings) {
    EXPECT_EQ(keys.autorepeat_init, 40);
    EXPECT_EQ(keys.autorepeat_interval, 10);
    EXPECT_EQ(keys.autorepeat_mask, 0xF0u);
    EXPECT_EQ(keys.analog_to_dpad, 80);
    EXPECT_EQ(frameskip, 1);
    EXPECT_EQ(max_frameskip, 4);
    EXPECT_EQ(vsync, 4);
    // The other tests ask for the exit, so the request must not carry over into a new Engine.
    EXPECT_FALSE(quit);
}

}  // namespace
