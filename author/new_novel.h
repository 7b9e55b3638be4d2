#pragma once

#include <string>

// Makes a novel an author can start from in the new folder `folder`: info.txt with the title,
// script/main.scr with a short commented example of every command, and empty background/ and
// foreground/. Nothing that exists is ever written over: a folder that exists already is left
// as it is. Empty on success, else what kept it from being made.
std::string makeNewNovel(const std::string& folder, const std::string& title);
