#pragma once

#include <string>

#include "author/novel_report.h"

// Checks the novel in folder as the player would read and play it, without drawing a frame:
// its info.txt, thumbnail and script, every command through the script's own commands, and the
// handheld's memory page by page. A folder that is no novel gives an error finding.
NovelReport checkNovel(const std::string& folder, const CheckSettings& settings);
