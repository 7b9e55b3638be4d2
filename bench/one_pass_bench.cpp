// A new page's pictures made as the play screen shows them at 480 x 272: a 1920 x 1080
// background (5:6:5), a 16-bit PNG or a JPEG, and an 800 x 1000 RGBA PNG character (5:5:5:1),
// each scaled as its rows arrive, against each decoded whole and then scaled. Each iteration
// makes the page both ways; the peak of resident memory that a page adds is measured once for
// each way, in a child process of its own. Also whether both ways give the same bytes.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "platform/decode/picture_file.h"
#include "platform/kit.h"
#include "platform/raster/image_pixels.h"

namespace {

struct PagePicture {
    std::string path;
    int format;
    ScaledSize shown;
};

using Page = std::vector<PagePicture>;
using PageMaker = std::vector<ImageHandle> (*)(const Page& page);

std::vector<ImageHandle> decodeWholeThenScale(const Page& page) {
    std::vector<ImageHandle> copies;
    for (const PagePicture& picture : page) {
        DecodeRequest request;
        request.format = picture.format;
        const DecodedPicture decoded = decode_picture_file(picture.path, request);
        copies.push_back(scale_image_copy(decoded.image.get(), 0, picture.shown.width, picture.shown.height,
                                          picture.format));
    }
    return copies;
}

std::vector<ImageHandle> scaleAsTheRowsArrive(const Page& page) {
    std::vector<ImageHandle> copies;
    for (const PagePicture& picture : page) {
        DecodeRequest request;
        request.format = picture.format;
        request.scaleTo = [&picture](int, int) {
            return ScaleTarget{picture.shown.width, picture.shown.height, picture.format};
        };
        copies.push_back(std::move(decode_picture_file(picture.path, request).scaled));
    }
    return copies;
}

double millisecondsOf(PageMaker make, const Page& page, std::vector<ImageHandle>* copies) {
    const auto start = std::chrono::steady_clock::now();
    *copies = make(page);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool sameCopies(const std::vector<ImageHandle>& left, const std::vector<ImageHandle>& right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (!left[index] || !right[index] || left[index]->pixels->bytes != right[index]->pixels->bytes) {
            return false;
        }
    }
    return true;
}

// A line of /proc/self/status in KiB: "VmRSS", "VmHWM".
long statusKilobytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(name + ":")) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return -1;
}

// The resident memory the page adds at its peak, in KiB, made once in a child: the heap's free
// pages inherited from this process are given back and the high-water mark is reset first, so
// that the mark holds this page alone. Negative where it cannot be measured.
double peakKilobytesOf(PageMaker make, const Page& page) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKilobytes("VmRSS");
        const std::vector<ImageHandle> copies = make(page);
        const long growth = statusKilobytes("VmHWM") - before;
        const bool written = write(pipeEnds[1], &growth, sizeof growth) == sizeof growth;
        _exit(written && before >= 0 ? 0 : 1);
    }
    close(pipeEnds[1]);
    long growth = -1;
    const bool read_whole = child > 0 && read(pipeEnds[0], &growth, sizeof growth) == sizeof growth;
    close(pipeEnds[0]);
    int status = 0;
    const bool ended_well =
        child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return read_whole && ended_well ? static_cast<double>(growth) : -1;
}

void measurePage(benchmark::State& state, const Page& page) {
    double onePassTotal = 0;
    double twoPassTotal = 0;
    bool identical = true;
    for (auto _ : state) {
        std::vector<ImageHandle> reference;
        std::vector<ImageHandle> copies;
        twoPassTotal += millisecondsOf(decodeWholeThenScale, page, &reference);
        const double milliseconds = millisecondsOf(scaleAsTheRowsArrive, page, &copies);
        onePassTotal += milliseconds;
        identical = identical && sameCopies(reference, copies);
        state.SetIterationTime(milliseconds / 1000.0);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["value_ms"] = onePassTotal / iterations;
    state.counters["reference_ms"] = twoPassTotal / iterations;
    state.counters["ratio"] = twoPassTotal / onePassTotal;
    state.counters["peak_kib"] = peakKilobytesOf(scaleAsTheRowsArrive, page);
    state.counters["reference_peak_kib"] = peakKilobytesOf(decodeWholeThenScale, page);
    state.counters["identical"] = identical ? 1 : 0;
}

// The character at the background's scale, 272 / 1080, as the play screen sizes it.
constexpr ScaledSize shown_background{480, 272};
constexpr ScaledSize shown_character{800 * 272 / 1080, 1000 * 272 / 1080};

struct Pictures {
    Pictures() {
        bench::writePng(pngBackground(), 1920, 1080, false, 1, bench::PngDepth::sixteenBit);
        bench::writeJpeg(jpegBackground(), 1920, 1080, 3);
        bench::writePng(character(), 800, 1000, true, 2);
    }
    std::string pngBackground() const { return (folder.path() / "background-16bit.png").string(); }
    std::string jpegBackground() const { return (folder.path() / "background.jpg").string(); }
    std::string character() const { return (folder.path() / "character-rgba.png").string(); }

    support::TempFolder folder;
};

const Pictures& pictures() {
    static const Pictures made;
    return made;
}

void BM_NewPage16BitPng(benchmark::State& state) {
    measurePage(state, {{pictures().pngBackground(), pixel_format_5650, shown_background},
                        {pictures().character(), pixel_format_5551, shown_character}});
}

void BM_NewPageJpeg(benchmark::State& state) {
    measurePage(state, {{pictures().jpegBackground(), pixel_format_5650, shown_background},
                        {pictures().character(), pixel_format_5551, shown_character}});
}

}  // namespace

BENCHMARK(BM_NewPage16BitPng)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewPageJpeg)->UseManualTime()->Unit(benchmark::kMillisecond);
