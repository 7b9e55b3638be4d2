/*
 * Reads and writes the reader's settings as one small text file. Reading keeps an absent file,
 * which quietly gives the defaults, apart from one that is there but unusable, which gives the
 * defaults with a log line and the damaged mark. Writing goes through a second file that takes the
 * target's place once its content is complete.
 */
#include "app/reader_settings_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/error_report.h"
#include "app/xdg_folders.h"
#include "platform/file_reader.h"
#include "platform/log_text.h"
#include "platform/replacing_file.h"

std::string usualSettingsPath() {
    const std::string folder = configHome();
    // The empty string is passed on, or the path would wrongly begin at the root as
    // /hanashi/settings.
    return folder.empty() ? folder : folder + "/hanashi/settings";
}

// The file is a few key=value lines, as small as a novel's info.txt and read under its limit.
SettingsFileContents readSettingsFile(const std::string& path) {
    FileContents file = read_file(path, FileKind::info);
    if (file.fault == FileFault::missing) {
        return {};
    }
    std::optional<ReaderSettings> settings;
    if (file.read()) {
        settings = parseReaderSettings(file.bytes);
    }
    // Empty after a failed read as well as after a failed parse; file.read() tells the two apart
    // for the message.
    if (!settings) {
        const std::string why = file.read() ? "not key=value lines of the known settings" : file.reason;
        std::cout << "Settings: " << log_text(path) << " cannot be used (" << why << "); using the defaults"
                  << std::endl;
        return {ReaderSettings{}, true};
    }
    return {*settings, false};
}

void writeSettingsFile(const std::string& path, const ReaderSettings& settings) {
    std::error_code fault;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), fault);
    ReplacingFile file(path);
    bool written = false;
    if (file.ready()) {
        std::ofstream stream(file.path(), std::ios::binary);
        stream << formatReaderSettings(settings);
        // Closed before the test because buffered bytes may fail to reach the disk only now, and
        // before the replacement so that the new file is whole.
        stream.close();
        written = !stream.fail() && file.replaceTarget();
    }
    if (!written) {
        reportError("cannot write the settings file " + path);
    }
}
