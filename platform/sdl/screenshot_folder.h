#pragma once
// F12's screenshots: numbered PNG files in a folder of their own.

#include <cstdint>
#include <optional>
#include <string>

// "FOLDER/hanashi-NNNN.png" numbered one past the highest number of such a file in the folder
// (from 0001, four digits at least), so new screenshots sort after the older ones.
std::string nextScreenshotPath(const std::string& folder);

// Writes the 480 x 272 5:6:5 frame to the next path in the folder, making the folder; the path
// written, or nothing when the folder or the file cannot be written, with the reason in fault.
std::optional<std::string> saveScreenshot(const uint16_t* pixels, const std::string& folder,
                                          std::string& fault);
