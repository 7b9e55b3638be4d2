#pragma once
// The picture corpora of tests/data/images/ as their MANIFEST.tsv lists them, and ImageMagick's
// decoding of a file to compare the kit's decoders with.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace corpus {

inline std::string images_folder() {
    return std::string(HANASHI_TESTS_DIR) + "/data/images";
}

struct Entry {
    std::string path;    // relative to images_folder()
    std::string format;  // PNG, JPEG or GIF
    bool valid = false;
    int width = 0;  // for a valid file, the picture's size (a GIF's logical screen)
    int height = 0;
    std::string notes;

    std::string file() const { return images_folder() + "/" + path; }
    // The file under a name the kit decodes: the kit picks its decoder by the last extension
    // and, as the handheld, decodes no ".jpeg", so such a file is reached through a link named
    // ".jpg" in a temporary folder of the test program's own.
    std::string kit_file() const;
    bool sixteen_bit() const { return notes.find("16-bit") != std::string::npos; }
};

// The folder of the ".jpg" links, removed when the test program ends. It is made with the
// manifest's first reading, so that a forked child that takes a link leaves no folder behind.
inline const support::TempFolder& jpeg_links() {
    static const support::TempFolder links("hanashi-corpus-jpeg-links");
    return links;
}

inline std::string Entry::kit_file() const {
    if (!path.ends_with(".jpeg")) {
        return file();
    }
    std::string name = path.substr(0, path.size() - 5) + ".jpg";
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path link = jpeg_links().path(name);
    std::error_code ignored;
    std::filesystem::remove(link, ignored);
    std::filesystem::create_symlink(file(), link);
    return link.string();
}

// Test failures name the file rather than dump its bytes.
inline void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.path;
}

inline int number_or_zero(const std::string& text) {
    return text.empty() || text == "-" ? 0 : std::stoi(text);
}

// Every PNG, JPEG and GIF the manifest lists.
inline std::vector<Entry> read_manifest() {
    jpeg_links();
    std::ifstream manifest(images_folder() + "/MANIFEST.tsv");
    std::vector<Entry> entries;
    std::string line;
    std::getline(manifest, line);
    while (std::getline(manifest, line)) {
        std::istringstream columns(line);
        Entry entry;
        std::string expected, width, height;
        std::getline(columns, entry.path, '\t');
        std::getline(columns, entry.format, '\t');
        std::getline(columns, expected, '\t');
        std::getline(columns, width, '\t');
        std::getline(columns, height, '\t');
        std::getline(columns, entry.notes);
        if (entry.format != "PNG" && entry.format != "JPEG" && entry.format != "GIF") {
            continue;
        }
        entry.valid = expected == "valid";
        entry.width = number_or_zero(width);
        entry.height = number_or_zero(height);
        entries.push_back(entry);
    }
    return entries;
}

struct PipeClose {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

inline std::string shell_quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

inline bool imagemagick_available() {
    return std::system("convert -version > /dev/null 2>&1") == 0;
}

// How ImageMagick is to read a file so that it shows what the kit shows.
enum class Reading {
    as_stored,
    // A PNG's samples as they are: ImageMagick takes a gAMA of 1 for linear light and would
    // turn the samples into sRGB, where the kit, like libpng by default, leaves gamma alone.
    samples_untouched,
    // A GIF's first frame laid on its transparent logical screen, its samples as they are:
    // ImageMagick takes a palette of greys for linear light too.
    on_logical_screen,
};

// ImageMagick's 8-bit straight RGBA of the file's first picture, rows top first; empty when it
// cannot decode it.
inline std::vector<uint8_t> imagemagick_rgba(const std::string& file, Reading reading) {
    const char* options = reading == Reading::samples_untouched ? " -set colorspace sRGB"
                          : reading == Reading::on_logical_screen
                              ? " -set colorspace sRGB -background none -flatten"
                              : "";
    const std::string command =
        "convert " + shell_quoted(file + "[0]") + options + " -depth 8 rgba:- 2>/dev/null";
    const std::unique_ptr<std::FILE, PipeClose> pipe(popen(command.c_str(), "r"));
    std::vector<uint8_t> rgba;
    if (!pipe) {
        return rgba;
    }
    uint8_t buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        rgba.insert(rgba.end(), buffer, buffer + count);
    }
    return rgba;
}

// A test name made of the path's letters and digits.
inline std::string test_name(const std::string& path) {
    std::string name;
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    return name;
}

}  // namespace corpus
