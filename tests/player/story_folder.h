#pragma once
// The play screen's test ground: a scratch working folder holding novels/Story with its script,
// background and foreground folders, pictures of given sizes, and a capture of the kit trace.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "library/novel.h"
#include "library/novel_tree.h"
#include "log_lines.h"

constexpr uint16_t red_565 = 0xF800;
constexpr uint16_t green_565 = 0x07E0;
constexpr uint16_t blue_565 = 0x001F;

// The scratch folder is the base, so that it is the working folder before the novel is made.
class StoryFolder : private ScratchWorkingFolder {
public:
    StoryFolder();

    // Writes script/<name> with exactly these bytes.
    void writeScript(std::string_view bytes, const std::string& name = "main.scr");
    // Writes <subfolder>/<name> as a PNG of one colour.
    void writePicture(const std::string& subfolder, const std::string& name, int width, int height,
                      uint16_t colour565 = red_565);

    const std::string folder = "novels/Story";
    Novel novel{folder};
};

// Every drawing call while it lives, one trace line each.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> lines() const;

private:
    std::ostringstream stream;
};
