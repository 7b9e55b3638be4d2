/*
 * Checks how SDL game controller input becomes the pad's buttons and stick. Two table tests call
 * the mapping functions directly. The others attach a virtual controller, push its state through
 * SDL's event queue into a ControllerPad and read the result with sample(). Reading uses up a
 * waiting tap, so the number and order of sample() calls in a test are part of what it checks.
 */
#include "platform/sdl/controller_pad.h"

#include <gtest/gtest.h>

#include "platform/kit.h"

namespace {

struct ButtonCase {
    const char* name;
    SDL_GameControllerButton button;
    // 0 means the controller button must map to no pad button.
    uint32_t padButton;
};

TEST(ControllerPad, ButtonsMapByPosition) {
    const ButtonCase cases[] = {
        {"bottom face button is Cross", SDL_CONTROLLER_BUTTON_A, pad_cross},
        {"right face button is Circle", SDL_CONTROLLER_BUTTON_B, pad_circle},
        {"left face button is Square", SDL_CONTROLLER_BUTTON_X, pad_square},
        {"top face button is Triangle", SDL_CONTROLLER_BUTTON_Y, pad_triangle},
        {"Start", SDL_CONTROLLER_BUTTON_START, pad_start},
        {"Back is Select", SDL_CONTROLLER_BUTTON_BACK, pad_select},
        {"left shoulder is L", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad_l},
        {"right shoulder is R", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad_r},
        {"D-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, pad_up},
        {"D-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad_down},
        {"D-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad_left},
        {"D-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad_right},
        {"the guide button is not HOME", SDL_CONTROLLER_BUTTON_GUIDE, 0},
        {"stick clicks are nothing", SDL_CONTROLLER_BUTTON_LEFTSTICK, 0},
        {"the touchpad is nothing", SDL_CONTROLLER_BUTTON_TOUCHPAD, 0},
    };
    for (const ButtonCase& entry : cases) {
        EXPECT_EQ(padButtonOfControllerButton(entry.button), entry.padButton) << entry.name;
    }
}

struct AxisCase {
    const char* name;
    int16_t axis;
    uint8_t stick;
};

// The signed 16-bit axis lands on 0 to 255 with rest at 128. The expected values match adding
// 32768 and dropping the low eight bits: -1 gives 32767 / 256 = 127, and -20480 gives 12288 / 256
// = 48.
TEST(ControllerPad, StickAxesSpanThePadsRangeWithTheMiddleAtRest) {
    const AxisCase cases[] = {
        {"fully left or up", -32768, 0}, {"at rest", 0, 128},
        {"just off rest", -1, 127},      {"fully right or down", 32767, 255},
        {"half way", 16384, 192},        {"past the pad's threshold of 80", -20480, 48},
    };
    for (const AxisCase& entry : cases) {
        EXPECT_EQ(padStickOfAxis(entry.axis), entry.stick) << entry.name;
    }
}

// A controller of SDL's own making, plugged in and out during the test: its buttons and axes
// are set by the test and reach the pad through SDL's events, as a real controller's do.
class VirtualController : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) {
            // Skipping leaves SetUp at once with index still -1, so TearDown, which still runs,
            // has nothing to detach.
            GTEST_SKIP() << "SDL's game controllers are not available: " << SDL_GetError();
        }
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        // The pad must receive the event for the new device before it counts it. The lookup below
        // finds only joysticks that are already open, and the fixture opens none itself, so it has
        // to come after this.
        pumpInto();
        ASSERT_EQ(pad.connectedCount(), 1);
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(joystick, nullptr);
    }
    void TearDown() override {
        if (index >= 0) {
            SDL_JoystickDetachVirtual(index);
        }
        SDL_Quit();
    }

    // Lets SDL turn the virtual controller's state into events, and hands them to the pad.
    void pumpInto() {
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            pad.handleEvent(event);
        }
    }
    void setButton(SDL_GameControllerButton button, bool down) {
        // Only SDL's next update turns the stored state into an event. Pumping after every change
        // keeps a press and its release apart; set back to back without it, the release would
        // overwrite the press.
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        pumpInto();
    }

    ControllerPad pad;
    // -1 while nothing is attached, which keeps TearDown from detaching a device twice.
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualController, AHeldButtonIsHeldUntilReleased) {
    setButton(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(pad.sample().buttons, pad_cross);
    // A held button is not used up by reading it, unlike a tap.
    EXPECT_EQ(pad.sample().buttons, pad_cross);
    setButton(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(pad.sample().buttons, 0u);
}

TEST_F(VirtualController, ATapBetweenTwoSamplesIsHeldAtTheNextSampleOnly) {
    setButton(SDL_CONTROLLER_BUTTON_START, true);
    setButton(SDL_CONTROLLER_BUTTON_START, false);
    const RawPad tapped = pad.sample();
    EXPECT_EQ(tapped.buttons, pad_start);
    EXPECT_EQ(tapped.taps, pad_start);
    EXPECT_EQ(pad.sample().buttons, 0u);
}

// Taps of one button queue up and are handed out one per sample, so two taps fill two samples and
// the third is empty.
TEST_F(VirtualController, TwoTapsBetweenTwoSamplesAreTappedAtEachOfTheNextTwo) {
    for (int tap = 0; tap < 2; ++tap) {
        setButton(SDL_CONTROLLER_BUTTON_A, true);
        setButton(SDL_CONTROLLER_BUTTON_A, false);
    }
    EXPECT_EQ(pad.sample().taps, pad_cross);
    EXPECT_EQ(pad.sample().taps, pad_cross);
    EXPECT_EQ(pad.sample().buttons, 0u);
}

TEST_F(VirtualController, TheLeftStickIsTheAnalogStick) {
    EXPECT_EQ(pad.sample().stick_x, 128);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    // The right stick is pushed the opposite way, so a stick_x of 0 shows that it has no say in
    // the result.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pumpInto();
    RawPad sampled = pad.sample();
    EXPECT_EQ(sampled.stick_x, 0);
    EXPECT_EQ(sampled.stick_y, 255);
    EXPECT_EQ(sampled.buttons, 0u);
}

TEST_F(VirtualController, AnUnpluggedControllerHoldsNothing) {
    setButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    // Takes up the tap left by the press, so that the later zero shows the hold itself was
    // dropped.
    pad.sample();
    SDL_JoystickDetachVirtual(index);
    index = -1;
    pumpInto();
    EXPECT_EQ(pad.connectedCount(), 0);
    RawPad sampled = pad.sample();
    EXPECT_EQ(sampled.buttons, 0u);
    EXPECT_EQ(sampled.stick_x, 128);
    EXPECT_EQ(sampled.stick_y, 128);
}

}  // namespace
