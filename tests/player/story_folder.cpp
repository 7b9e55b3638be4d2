#include "story_folder.h"

#include <gtest/gtest.h>

#include "platform/decode/png_writer.h"
#include "platform/kit.h"

StoryFolder::StoryFolder() {
    for (const char* subfolder : {"script", "background", "foreground"}) {
        makeFolder(folder + "/" + subfolder);
    }
}

void StoryFolder::writeScript(std::string_view bytes, const std::string& name) {
    writeFile(folder + "/script/" + name, bytes);
}

void StoryFolder::writePicture(const std::string& subfolder, const std::string& name, int width, int height,
                               uint16_t colour565) {
    const std::vector<uint16_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), colour565);
    ASSERT_TRUE(write_png_file(folder + "/" + subfolder + "/" + name, pixels.data(), width, height))
        << "cannot write " << subfolder << "/" << name;
}

TraceCapture::TraceCapture() {
    set_trace(&stream);
}

TraceCapture::~TraceCapture() {
    set_trace(nullptr);
}

std::vector<std::string> TraceCapture::lines() const {
    return splitLines(stream.str());
}
