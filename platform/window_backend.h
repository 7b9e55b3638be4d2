#pragma once
// A back end that shows its frames in a window the reader can resize and put full screen.

#include "platform/backend.h"

struct WindowShape {
    int scale = 2;  // the largest whole multiple of 480 x 272 that the window holds
    bool fullscreen = false;
};

class WindowBackend : public Backend {
public:
    // The window as it stands, as a later run should open it.
    virtual WindowShape shape() = 0;
    // Whether the reader asked, since the last call, for the open novel to be read again.
    virtual bool takeReloadRequest() { return false; }
};
