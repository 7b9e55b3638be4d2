#pragma once
// Where the 480 x 272 frame goes in a window of any size.

struct FramePlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest whole multiple of the frame's size that fits the output (at least 1, so a tiny
// window shows the frame's middle), centred; the rest of the output stays black.
FramePlacement placeFrame(int outputWidth, int outputHeight);

// The frame's pixel under a window pixel along one axis, for a frame placed at origin with each
// pixel repeated scale times; negative, or past the frame's size, beside the frame.
int framePixelAt(int windowPixel, int origin, int scale);
