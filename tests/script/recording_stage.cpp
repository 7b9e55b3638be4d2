/*
 * Turns each recorded call into one line of text and appends it to calls, so that a test can
 * compare both the calls and their order with a list of strings. No picture is loaded.
 */
#include "recording_stage.h"

namespace {

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string kindName(LineKind kind) {
    switch (kind) {
        case LineKind::Text:
            return "Text";
        case LineKind::Gap:
            return "Gap";
        case LineKind::Unrecognized:
            return "Unrecognized";
    }
    // Reached by a value outside the cases above, which is then shown as its number.
    return "kind " + std::to_string(static_cast<int>(kind));
}

}  // namespace

void RecordingStage::addText(std::string_view text, LineKind kind) {
    calls.push_back("addText " + quoted(text) + " " + kindName(kind));
}

void RecordingStage::addTextLine(std::string_view text, LineKind kind) {
    calls.push_back("addTextLine " + quoted(text) + " " + kindName(kind));
}

void RecordingStage::loadBackground(std::string_view fileName) {
    calls.push_back("loadBackground " + quoted(fileName));
}

Image* RecordingStage::addForeground(std::string_view fileName, int32_t x, int32_t y) {
    calls.push_back("addForeground " + quoted(fileName) + " " + std::to_string(x) + " " + std::to_string(y));
    // No image is made, so a caller gets null here.
    return nullptr;
}

void RecordingStage::clearForegrounds() {
    calls.push_back("clearForegrounds");
}
