#pragma once
// The reader's settings file: $XDG_CONFIG_HOME/hanashi/settings, or the one --settings names.

#include <string>

#include "platform/reader_settings.h"

// The usual settings file; empty without a home folder.
std::string usualSettingsPath();
struct SettingsFileContents {
    ReaderSettings settings;
    // The file is there but cannot be used: it is left as it is for the reader to mend.
    bool damaged = false;
};

// The settings the file holds: the defaults where there is none, and where it is damaged after a
// log line that says so.
SettingsFileContents readSettingsFile(const std::string& path);
// Writes the settings in place of the file, making its folder; a message on standard error
// where that fails.
void writeSettingsFile(const std::string& path, const ReaderSettings& settings);
