// Decoding a PNG into the kit's image: the kit's decoder (libpng without the checks that add
// nothing) and libspng, each against libpng with its default checks, on the pictures of a
// typical page: a 16-bit 1920 x 1080 background and an 800 x 1000 RGBA character. Each also
// says whether its pixels equal the reference's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_files.h"
#include "bench/png_candidates.h"
#include "platform/kit.h"
#include "platform/raster/image_pixels.h"

namespace {

using Decoder = ImageHandle (*)(const std::string& path, int format);

// The kit's decoder as the program reaches it: the file read by the kit's file reader, then
// decoded from its bytes.
ImageHandle decodePngThroughTheKit(const std::string& path, int format) {
    return load_png(path, 0, format);
}

double millisecondsOf(Decoder decode, const std::string& path, int format, ImageHandle* image) {
    const auto start = std::chrono::steady_clock::now();
    *image = decode(path, format);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool samePixels(const Image* left, const Image* right) {
    if (left == nullptr || right == nullptr) {
        return left == right;
    }
    if (left->width != right->width || left->height != right->height || left->format != right->format) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(left->width) * (left->format == 0 ? 2 : 4);
    for (int y = 0; y < left->height; ++y) {
        if (std::memcmp(left->pixels->row16(y), right->pixels->row16(y), rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

// Each iteration decodes the picture by the reference and by the candidate, in turn.
void measureDecoder(benchmark::State& state, Decoder candidate, const std::string& path, int format) {
    double candidateTotal = 0;
    double referenceTotal = 0;
    bool identical = true;
    for (auto _ : state) {
        ImageHandle reference;
        ImageHandle decoded;
        referenceTotal += millisecondsOf(bench::decodePngLibpngDefaults, path, format, &reference);
        const double milliseconds = millisecondsOf(candidate, path, format, &decoded);
        candidateTotal += milliseconds;
        identical = identical && reference && samePixels(reference.get(), decoded.get());
        state.SetIterationTime(milliseconds / 1000.0);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["value_ms"] = candidateTotal / iterations;
    state.counters["reference_ms"] = referenceTotal / iterations;
    state.counters["ratio"] = referenceTotal / candidateTotal;
    state.counters["identical"] = identical ? 1 : 0;
}

struct Pictures {
    Pictures() {
        bench::writePng(background(), 1920, 1080, false, 1, bench::PngDepth::sixteenBit);
        bench::writePng(character(), 800, 1000, true, 2);
    }
    std::string background() const { return (folder.path() / "background-16bit.png").string(); }
    std::string character() const { return (folder.path() / "character-rgba.png").string(); }

    support::TempFolder folder;
};

const Pictures& pictures() {
    static const Pictures made;
    return made;
}

void BM_PngBackground16Bit(benchmark::State& state, Decoder candidate) {
    measureDecoder(state, candidate, pictures().background(), 0);
}

void BM_PngCharacterRgba(benchmark::State& state, Decoder candidate) {
    measureDecoder(state, candidate, pictures().character(), 1);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PngBackground16Bit, kit, decodePngThroughTheKit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngBackground16Bit, libspng, bench::decodePngSpng)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngCharacterRgba, kit, decodePngThroughTheKit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngCharacterRgba, libspng, bench::decodePngSpng)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
