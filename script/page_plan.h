#pragma once

#include <functional>

#include "script/picture_name.h"

class Script;

// Hands visit each picture that the script's next run will load, in the order it loads them:
// those of the commands from the next one up to the first that waits, or to the end. Stops
// early once visit answers false.
void forEachPictureOfNextPage(const Script& script, const std::function<bool(const PictureName&)>& visit);
