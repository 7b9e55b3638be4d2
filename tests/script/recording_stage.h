#pragma once

#include <string>
#include <vector>

#include "script/stage.h"

// A stage that keeps every call the commands make, one line each:
//   addText "Hi" Text | addTextLine "" Gap | loadBackground "a.png" |
//   addForeground "b.png" 10 20 | clearForegrounds
class RecordingStage : public Stage {
public:
    void addText(std::string_view text, LineKind kind) override;
    void addTextLine(std::string_view text, LineKind kind) override;
    void loadBackground(std::string_view fileName) override;
    Image* addForeground(std::string_view fileName, int32_t x, int32_t y) override;
    void clearForegrounds() override;
    PictureFactors pictureFactors() const override { return {}; }

    std::vector<std::string> calls;
};
