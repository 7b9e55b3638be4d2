#pragma once
// What the benchmarks read, made at their start: pictures with photographic noise (so that
// decoding costs what it costs on real art) and novels; and a timed run of the built program as a
// process of its own.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/spawn.h"
#include "support/temp_folder.h"

namespace bench {

// Smooth gradients under per-pixel noise, 3 bytes (RGB) or 4 (RGBA) a pixel. With alpha, the
// picture is an opaque figure (an ellipse with a soft rim) on a transparent ground.
std::vector<uint8_t> noisyPixels(int width, int height, bool withAlpha, uint32_t seed);

enum class PngDepth { eightBit, sixteenBit };

void writeJpeg(const std::filesystem::path& path, int width, int height, uint32_t seed);
// A sixteen-bit picture carries noise in its low bytes too, as a scan or a render does.
void writePng(const std::filesystem::path& path, int width, int height, bool withAlpha, uint32_t seed,
              PngDepth depth = PngDepth::eightBit);
void writeText(const std::filesystem::path& path, const std::string& text);

// novels/<name>/ under root with an info.txt and the given main.scr; its picture folders are
// made empty.
std::filesystem::path makeNovel(const std::filesystem::path& root, const std::string& name,
                                const std::string& script);

// The pictures of page `page` of a novel of typical pages: a 16-bit 1920 x 1080 background and
// two 800 x 1000 RGBA characters, named by the page.
struct PagePictures {
    std::string background;
    std::string left;
    std::string right;
};
PagePictures picturesOfTypicalPage(int page);
// A novel "pages" under root of pageCount typical pages, whose page i (from 0) shows the
// pictures of page (i % distinctPages); its folder.
std::filesystem::path makeTypicalPages(const std::filesystem::path& root, int pageCount, int distinctPages);

// Runs command as support::startQuietly does and waits for its end; its time in milliseconds, or
// a negative figure where it could not start or did not end with status 0.
double runQuietly(const std::vector<std::string>& command);
struct RunFigures {
    double peakMebibytes = -1;
    double milliseconds = -1;
};
// Runs command as runQuietly does, under GNU time (/usr/bin/time), which writes its report into
// folder; its peak resident memory in MiB and its time, each negative where it could not start or
// did not end with status 0.
RunFigures measureRun(const std::vector<std::string>& command, const std::filesystem::path& folder);

}  // namespace bench
