#pragma once
// How many times longer a test waits for a run or a child to end than natively: a build for
// another CPU runs its tests under an emulator, several times slower than the machine itself.

inline constexpr int test_time_scale = HANASHI_TEST_TIME_SCALE;
