#pragma once
// The fixed font the player's tests lay text out in: every character 10 pixels wide.

inline constexpr int test_advance = 10;
