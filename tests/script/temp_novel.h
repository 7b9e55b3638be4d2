#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "script/script.h"
#include "support/temp_folder.h"

// A novel folder in a temporary folder of its own, removed again at the end of
// the test, with Scripts read from its script folder.
class TempNovel {
public:
    TempNovel();
    TempNovel(const TempNovel&) = delete;
    TempNovel& operator=(const TempNovel&) = delete;

    // Writes script/<name> with exactly these bytes.
    void writeScript(std::string_view bytes, const std::string& name = "main.scr");
    std::unique_ptr<Script> loadScript(const std::string& name = "main.scr");
    // A Script read from a file of exactly these bytes.
    std::unique_ptr<Script> scriptOf(std::string_view bytes);

private:
    support::TempFolder temporary{"hanashi-script"};

public:
    const std::filesystem::path folder = temporary.path();
};
