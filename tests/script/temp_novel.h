#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "script/script.h"

// A novel folder of its own under the system's temporary folder, removed again at the end of
// the test, with Scripts read from its script folder.
class TempNovel {
public:
    TempNovel();
    ~TempNovel();
    TempNovel(const TempNovel&) = delete;
    TempNovel& operator=(const TempNovel&) = delete;

    // Writes script/<name> with exactly these bytes.
    void writeScript(std::string_view bytes, const std::string& name = "main.scr");
    std::unique_ptr<Script> loadScript(const std::string& name = "main.scr");
    // A Script read from a file of exactly these bytes.
    std::unique_ptr<Script> scriptOf(std::string_view bytes);

    std::filesystem::path folder;
};
