/*
 * Turns the --warp value into a place to open a novel at. parseWarpValue only splits and checks
 * the text, and findWarpTarget then tests the path against the disk and the line against the
 * script. Either step answers its result or a message in the other half of the variant.
 */
#include "app/warp_target.h"

#include <filesystem>

#include "app/whole_number.h"
#include "library/novel.h"
#include "platform/file_stamp.h"
#include "player/play_state.h"
#include "script/pages.h"
#include "script/script.h"

std::variant<WarpRequest, std::string> parseWarpValue(const std::string& value) {
    const std::string fault = "--warp needs FILE:LINE, not '" + value + "'";
    // The last colon splits, so a path may hold colons itself: "a:b/main.scr:12" gives
    // "a:b/main.scr" and 12.
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return fault;
    }
    const std::optional<uint64_t> line = parseCount(std::string_view(value).substr(colon + 1), 1);
    if (!line || *line > SIZE_MAX) {
        return fault;
    }
    return WarpRequest{value.substr(0, colon), static_cast<std::size_t>(*line)};
}

std::variant<WarpTarget, std::string> findWarpTarget(const WarpRequest& request) {
    namespace fs = std::filesystem;
    const std::string& path = request.scriptPath;
    if (!file_stamp(path).regular) {
        return "--warp: there is no script file " + path;
    }
    std::error_code fault;
    const fs::path script = fs::absolute(path, fault).lexically_normal();
    const fs::path novel = script.parent_path().parent_path();
    // The novel is the folder two levels above the script, so the tests of both names come before
    // its path is used.
    if (fault || script.filename() != start_script_name || script.parent_path().filename() != "script" ||
        !isNovelFolder(novel.string())) {
        return "--warp: " + path + " is not a novel's start script (NOVEL_FOLDER/script/" +
               std::string(start_script_name) + ")";
    }
    const Script commands(script.string(), novel.string());
    const std::size_t lines = commands.commandList().size();
    if (request.line > lines) {
        return "--warp: " + path + " has " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
               ", no line " + std::to_string(request.line);
    }
    // Lines count from 1 and commands from 0; parseWarpValue's minimum of 1 keeps this subtraction
    // from wrapping.
    return WarpTarget{novel.string(), pageHolding(commands, request.line - 1).firstCommand};
}
