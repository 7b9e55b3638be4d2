/*
 * Puts pad states into a fake back end, calls read_keys, and checks what the global keys then
 * holds. Two tests run tables: one compares the reads that gave a press and the final held and
 * released words, the other the pressed word of each read. Since keys and the current back end are
 * shared by the tests, the fixture attaches its own back end and sets the pad up anew before each
 * test, and the table loops do so before each case. The remaining tests cover sampling, a detached
 * back end and a second init_kit.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fake_kit_backend.h"
#include "platform/kit.h"

namespace {

// The same number of reads of one pad state.
struct Step {
    uint32_t buttons;
    int reads;
    // 128 is the stick's rest position, so a step that names only buttons adds no direction.
    uint8_t stickX = 128;
    uint8_t stickY = 128;
};

struct PadCase {
    const char* name;
    std::vector<Step> steps;
    // Every read (counted from 1) whose pressed word is not 0, with that word.
    std::vector<std::pair<int, uint32_t>> pressedAt;
    // Compared with both held and last_held, which must agree once a read is done.
    uint32_t finalHeld;
    uint32_t finalReleased;
};

// The program's pad settings: repeat Up, Right, Down and Left after 40 reads, then every 10.
void set_up_pad(FakeBackend& backend) {
    // The settings must follow init_kit, which sets autorepeat_init back to 0; set before it, the
    // repeat delay would be lost.
    set_backend(&backend);
    init_kit(0);
    keys.autorepeat_init = 40;
    keys.autorepeat_interval = 10;
    keys.autorepeat_mask = pad_up | pad_right | pad_down | pad_left;
    // The distance from 128 at which the stick counts as a direction: 128 - 80 = 48 and 128 + 80 =
    // 208 count, 49 and 207 do not.
    keys.analog_to_dpad = 80;
}

class PadTest : public ::testing::Test {
protected:
    void SetUp() override { set_up_pad(backend); }
    // The back end is a member of the fixture and dies with it, so the kit must drop its pointer
    // first.
    void TearDown() override { set_backend(nullptr); }

    FakeBackend backend;
};

// Read 1 is the press itself, so the 40th unchanged read is read 41, and the next repeats fall on
// 51 and 61. A change at read 31 moves the first repeat to 31 + 40 = 71.
TEST_F(PadTest, ReadKeysFollowsThePadWithAutoRepeatAndTheStick) {
    const PadCase cases[] = {
        {"a press is pressed once, then released", {{pad_cross, 1}, {0, 1}}, {{1, pad_cross}}, 0, pad_cross},
        {"Up held repeats at the 40th unchanged read and every 10th after",
         {{pad_up, 61}},
         {{1, pad_up}, {41, pad_up}, {51, pad_up}, {61, pad_up}},
         pad_up,
         0},
        {"39 unchanged reads do not repeat yet", {{pad_up, 40}}, {{1, pad_up}}, pad_up, 0},
        {"Cross held does not repeat", {{pad_cross, 61}}, {{1, pad_cross}}, pad_cross, 0},
        {"Up and Cross held repeat only Up",
         {{pad_up | pad_cross, 41}},
         {{1, pad_up | pad_cross}, {41, pad_up}},
         pad_up | pad_cross,
         0},
        {"a change of the word restarts the count",
         {{pad_up, 30}, {pad_up | pad_cross, 41}},
         {{1, pad_up}, {31, pad_cross}, {71, pad_up}},
         pad_up | pad_cross,
         0},
        {"letting go of one button releases it and keeps the other held",
         {{pad_up | pad_cross, 2}, {pad_up, 1}},
         {{1, pad_up | pad_cross}},
         pad_up,
         pad_cross},
        {"HOME zeroes every word, so Cross after it is pressed anew",
         {{pad_cross, 1}, {pad_cross | pad_home, 1}, {pad_cross, 1}},
         {{1, pad_cross}, {3, pad_cross}},
         pad_cross,
         0},
        {"HOME held leaves nothing held or released",
         {{pad_cross, 1}, {pad_cross | pad_home, 1}},
         {{1, pad_cross}},
         0,
         0},
        {"stick 80 left adds Left", {{0, 1, 48, 128}}, {{1, pad_left}}, pad_left, 0},
        {"stick 79 left adds nothing", {{0, 1, 49, 128}}, {}, 0, 0},
        {"stick 80 right adds Right", {{0, 1, 208, 128}}, {{1, pad_right}}, pad_right, 0},
        {"stick 79 right adds nothing", {{0, 1, 207, 128}}, {}, 0, 0},
        {"stick 80 up adds Up", {{0, 1, 128, 48}}, {{1, pad_up}}, pad_up, 0},
        {"stick 80 down adds Down", {{0, 1, 128, 208}}, {{1, pad_down}}, pad_down, 0},
        {"stick at a corner adds both directions",
         {{0, 1, 0, 255}},
         {{1, pad_left | pad_down}},
         pad_left | pad_down,
         0},
        {"stick held up repeats like Up", {{0, 41, 128, 0}}, {{1, pad_up}, {41, pad_up}}, pad_up, 0},
        {"stick back at rest releases its direction", {{0, 1, 128, 0}, {0, 1}}, {{1, pad_up}}, 0, pad_up},
    };
    for (const auto& testCase : cases) {
        // Clears what the case before left held; otherwise a button it ended on would not count as
        // newly pressed here.
        set_up_pad(backend);
        std::vector<std::pair<int, uint32_t>> pressedAt;
        // Runs on across the steps of a case, so the read numbers in pressedAt count from the
        // start of the case, not of the step.
        int read = 0;
        for (const auto& step : testCase.steps) {
            backend.pad = RawPad{step.buttons, step.stickX, step.stickY};
            for (int i = 0; i < step.reads; ++i) {
                read_keys();
                ++read;
                if (keys.pressed != 0) {
                    pressedAt.emplace_back(read, keys.pressed);
                }
            }
        }
        EXPECT_EQ(pressedAt, testCase.pressedAt) << testCase.name;
        EXPECT_EQ(keys.held, testCase.finalHeld) << testCase.name;
        EXPECT_EQ(keys.last_held, testCase.finalHeld) << testCase.name;
        EXPECT_EQ(keys.released, testCase.finalReleased) << testCase.name;
    }
}

struct TapCase {
    const char* name;
    std::vector<RawPad> reads;  // the pad at each read, in turn
    // The pressed word expected after each read, zeros included, so it is as long as reads.
    std::vector<uint32_t> pressed;
};

// pad(buttons, taps) for the table below.
RawPad pad(uint32_t buttons, uint32_t taps = 0) {
    return RawPad{buttons, 128, 128, taps};
}

std::vector<RawPad> repeated(const RawPad& read, int count) {
    return std::vector<RawPad>(static_cast<std::size_t>(count), read);
}

// Comparing the held words of two reads cannot show a button let go and pressed again between
// them. The taps word carries that press, so a button held at both reads is still pressed at the
// second.
TEST_F(PadTest, ATapIsAPressEvenWhereTheReadBeforeSawTheButtonHeld) {
    // Indexes 0 to 29 hold Up, index 30 holds it with a tap, and 31 to 70 hold it again: 71 reads
    // in all.
    std::vector<RawPad> upAgainAfterThirty = repeated(pad(pad_up), 30);
    upAgainAfterThirty.push_back(pad(pad_up, pad_up));
    const std::vector<RawPad> forty = repeated(pad(pad_up), 40);
    upAgainAfterThirty.insert(upAgainAfterThirty.end(), forty.begin(), forty.end());
    std::vector<uint32_t> upPresses(upAgainAfterThirty.size(), 0);
    // The first press, the tap, and the repeat 40 reads after the tap. Had the tap not restarted
    // the count, the repeat would come at index 40.
    upPresses[0] = upPresses[30] = upPresses[70] = pad_up;

    const TapCase cases[] = {
        {"a tap of Cross held at the read before",
         {pad(pad_cross), pad(pad_cross, pad_cross), pad(pad_cross)},
         {pad_cross, pad_cross, 0}},
        {"two taps in one long frame give a press at each of the next two reads",
         {pad(pad_cross, pad_cross), pad(pad_cross, pad_cross), pad(0)},
         {pad_cross, pad_cross, 0}},
        {"a tap of one button leaves the other held",
         {pad(pad_up), pad(pad_up | pad_cross, pad_cross)},
         {pad_up, pad_cross}},
        {"Up tapped again restarts the count: its repeat comes 40 reads later", upAgainAfterThirty,
         upPresses},
    };
    for (const TapCase& testCase : cases) {
        set_up_pad(backend);
        std::vector<uint32_t> pressed;
        for (const RawPad& read : testCase.reads) {
            backend.pad = read;
            read_keys();
            pressed.push_back(keys.pressed);
        }
        EXPECT_EQ(pressed, testCase.pressed) << testCase.name;
    }
}

TEST_F(PadTest, ReadKeysSamplesTheBackEndOnceAndKeepsTheStick) {
    // Both axes are more than 80 from rest, so they also act as directions; the analog values must
    // still be the raw ones.
    backend.pad = RawPad{0, 10, 250};
    read_keys();
    EXPECT_EQ(backend.samples, 1);
    EXPECT_EQ(keys.analog_x, 10);
    EXPECT_EQ(keys.analog_y, 250);
}

TEST_F(PadTest, WithoutABackEndThePadReadsReleased) {
    backend.pad = RawPad{pad_cross};
    read_keys();
    // The read before this made Cross held, so the read without a back end has something to
    // release.
    set_backend(nullptr);
    read_keys();
    EXPECT_EQ(keys.held, 0u);
    EXPECT_EQ(keys.pressed, 0u);
    EXPECT_EQ(keys.released, pad_cross);
}

// The pad still holds Cross at the second read. It counts as a new press only because init_kit
// cleared the held word, and the back end stays attached through that call.
TEST_F(PadTest, InitKitForgetsTheHeldButtons) {
    backend.pad = RawPad{pad_cross};
    read_keys();
    init_kit(0);
    EXPECT_EQ(keys.held, 0u);
    EXPECT_EQ(keys.autorepeat_init, 0);
    read_keys();
    EXPECT_EQ(keys.pressed, pad_cross);
}

}  // namespace
