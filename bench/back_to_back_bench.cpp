// Page turns with no time to read between them, on the pictures of a typical page: a 16-bit
// 1920 x 1080 background and two 800 x 1000 RGBA characters.
//   seen before: two such pages shown in turn, so from the third page on each page's pictures
//     were shown two pages earlier; against the same pages with look-ahead and the cache of finished pictures
//     off, which decode every picture again.
//   new pictures: every page has pictures of its own; against decoding and scaling one page's
//     three pictures one after another, and beside the slowest of the three alone. With the
//     look-ahead on, and with it (and the cache) off, where only the page's turn asks for them.
//   first page: Cross on the list after the novel has been selected for half a second, to the
//     first page shown; against the same with look-ahead and the cache off.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/reader_backend.h"
#include "bench/turn_counters.h"
#include "platform/kit.h"

namespace {

constexpr int turned_pages = 6;
// One frame with Cross up between two presses: the shortest a reader can turn pages.
constexpr int no_reading_frames = 1;
constexpr int half_a_second = 30;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Decodes and scales one picture as the play screen does, with nothing decoded ahead (no run's
// services are alive here); its time.
double decodeAndScale(const std::filesystem::path& path, int format, int width, int height) {
    const auto start = std::chrono::steady_clock::now();
    const ImageHandle loaded = load_image(path.string(), 0, format);
    const ImageHandle scaled = scale_image_copy(loaded.get(), 0, width, height, format);
    benchmark::DoNotOptimize(scaled.get());
    const double milliseconds = millisecondsSince(start);
    return milliseconds;
}

void BM_BackToBackPicturesSeenBefore(benchmark::State& state) {
    const support::TempFolder root;
    bench::makeTypicalPages(root.path(), turned_pages + 1, 2);
    std::vector<double> turns;
    std::vector<double> decoding;
    for (auto _ : state) {
        const std::vector<double> off =
            bench::readThrough(root.path(), turned_pages, false, no_reading_frames);
        const std::vector<double> on = bench::readThrough(root.path(), turned_pages, true, no_reading_frames);
        // The first turn shows the second page's pictures for the first time.
        decoding.insert(decoding.end(), off.begin() + 1, off.end());
        turns.insert(turns.end(), on.begin() + 1, on.end());
        state.SetIterationTime(bench::mean(on) / 1000.0);
    }
    bench::reportAgainstReference(state, turns, decoding);
}

void newPictures(benchmark::State& state, bool lookahead) {
    const support::TempFolder root;
    const std::filesystem::path novel =
        bench::makeTypicalPages(root.path(), turned_pages + 1, turned_pages + 1);
    std::vector<double> turns;
    std::vector<double> sequential;
    std::vector<double> slowest;
    for (auto _ : state) {
        const std::vector<double> read =
            bench::readThrough(root.path(), turned_pages, lookahead, no_reading_frames);
        turns.insert(turns.end(), read.begin(), read.end());
        const bench::PagePictures pictures = bench::picturesOfTypicalPage(1);
        // A 1920 x 1080 background scaled to the screen makes its characters 200 x 252.
        const double background =
            decodeAndScale(novel / "background" / pictures.background, 0, screen_width, screen_height);
        const double left = decodeAndScale(novel / "foreground" / pictures.left, 1, 200, 252);
        const double right = decodeAndScale(novel / "foreground" / pictures.right, 1, 200, 252);
        sequential.push_back(background + left + right);
        slowest.push_back(std::max({background, left, right}));
        state.SetIterationTime(bench::mean(read) / 1000.0);
    }
    bench::reportAgainstReference(state, turns, sequential);
    state.counters["slowest_ms"] = bench::mean(slowest);
}

void BM_BackToBackNewPictures(benchmark::State& state) {
    newPictures(state, true);
}

void BM_NewPicturesWithoutLookahead(benchmark::State& state) {
    newPictures(state, false);
}

void BM_FirstPageAfterCrossOnTheList(benchmark::State& state) {
    const support::TempFolder root;
    bench::makeTypicalPages(root.path(), 2, 2);
    std::vector<double> openings;
    std::vector<double> without;
    for (auto _ : state) {
        without.push_back(bench::openFirstPage(root.path(), half_a_second, false));
        openings.push_back(bench::openFirstPage(root.path(), half_a_second, true));
        state.SetIterationTime(openings.back() / 1000.0);
    }
    bench::reportAgainstReference(state, openings, without);
}

}  // namespace

BENCHMARK(BM_BackToBackPicturesSeenBefore)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackToBackNewPictures)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewPicturesWithoutLookahead)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPageAfterCrossOnTheList)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
