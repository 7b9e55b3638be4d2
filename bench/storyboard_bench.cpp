// hanashi storyboard against what it stands in for, each measured in the same run: the longest
// demo novel against a headless reader saving the screen at every stop, a novel of 1,000 pages
// of 1920 x 1080 pictures against ten times one of 100, and the page writer on every core
// against one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "author/storyboard/page_writer.h"
#include "author/storyboard/storyboard_pages.h"
#include "bench/bench_files.h"
#include "platform/kit.h"
#include "script/script.h"

namespace {

constexpr int repetitions = 3;
// Both the names in the script and the files written come from this number, so every bgload finds
// its picture.
constexpr int distinct_backgrounds = 10;
constexpr int written_frames = 240;

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) {
        sum += value;
    }
    // An empty list gives 0 instead of dividing zero by zero.
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// The headless run that stops at every page and saves it: Cross, a frame without it, and so
// on, with the frame after each Cross saved.
std::vector<std::string> headlessReader(const std::filesystem::path& root, uint64_t pages) {
    // The stream is closed when the function returns, so the key file is complete before a caller
    // can run the command.
    const std::filesystem::path padScript = root / "read.pad";
    std::ofstream pad(padScript);
    std::vector<std::string> command = {HANASHI_BINARY, "--headless", "--root",
                                        root.string(),  "--input",    padScript.string()};
    std::filesystem::create_directories(root / "shots");
    for (uint64_t page = 1; page <= pages; ++page) {
        pad << "press cross\n";
        command.push_back("--screenshot");
        // Pages count from 1 and take two frames each: pages 1, 2 and 3 are saved at frames 1, 3
        // and 5.
        command.push_back(std::to_string(2 * page - 1) + ":" +
                          (root / "shots" / pageFileName(page)).string());
    }
    return command;
}

std::vector<std::string> storyboard(const std::filesystem::path& novel, const std::filesystem::path& out) {
    return {HANASHI_BINARY, "storyboard", novel.string(), "--out", out.string()};
}

// Both commands work on the same copy of the novel in the temporary folder: the storyboard is
// given the novel's own folder, the reader the root that holds novels.
void BM_StoryboardOfTheLongestDemoNovel(benchmark::State& state) {
    const support::TempFolder root;
    const std::string name = "01-the-borrowed-umbrella";
    const std::filesystem::path novel = root.path() / "novels" / name;
    // Only the parent is made here; the recursive copy creates the novel's folder itself but needs
    // the parent to exist.
    std::filesystem::create_directories(novel.parent_path());
    std::filesystem::copy(std::filesystem::path(HANASHI_SOURCE_DIR) / "novels" / name, novel,
                          std::filesystem::copy_options::recursive);
    // Counted before anything is timed, since the reader's command needs one key press and one
    // screenshot for each page.
    const uint64_t pages = countPages(Script((novel / "script" / "main.scr").string()));
    const std::vector<std::string> reader = headlessReader(root.path(), pages);
    std::vector<double> boards;
    std::vector<double> readers;
    for (auto _ : state) {
        // The two commands alternate, so a slow spell of the machine tends to fall on both and
        // disturb their ratio less.
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            boards.push_back(bench::runQuietly(storyboard(novel, root.path() / "board")));
            readers.push_back(bench::runQuietly(reader));
        }
        // SetIterationTime takes seconds, while the list holds milliseconds.
        state.SetIterationTime(mean(boards) / 1000.0);
    }
    state.counters["value_ms"] = mean(boards);
    state.counters["reference_ms"] = mean(readers);
    state.counters["ratio"] = mean(boards) / mean(readers);
}

// A novel whose every page shows one of ten 1920 x 1080 backgrounds under a line of text.
std::filesystem::path novelOfBackgrounds(const std::filesystem::path& root, const std::string& name,
                                         int pages) {
    std::string script;
    for (int page = 1; page <= pages; ++page) {
        // The remainder picks scene-0 to scene-9: page 9 shows scene-9, page 10 scene-0 and page
        // 11 scene-1. Neighbouring pages therefore never share a background.
        script += "bgload scene-" + std::to_string(page % distinct_backgrounds) + ".jpg\n";
        script +=
            "text Page " + std::to_string(page) + ", where the rain goes on falling on Juniper Street.\n";
    }
    const std::filesystem::path novel = bench::makeNovel(root, name, script);
    for (int scene = 0; scene < distinct_backgrounds; ++scene) {
        // Seeds run from 1 to 10, a different one for each scene.
        bench::writeJpeg(novel / "background" / ("scene-" + std::to_string(scene) + ".jpg"), 1920, 1080,
                         static_cast<uint32_t>(scene + 1));
    }
    return novel;
}

// Both novels are built before the loop, so making their pictures is not timed. The two times are
// overwritten by each iteration, not summed, so the counters describe the last one.
void BM_StoryboardGrowsWithItsPages(benchmark::State& state) {
    const support::TempFolder root;
    const std::filesystem::path longNovel = novelOfBackgrounds(root.path(), "long", 1000);
    const std::filesystem::path shortNovel = novelOfBackgrounds(root.path(), "short", 100);
    double thousand = 0;
    double hundred = 0;
    for (auto _ : state) {
        hundred = bench::runQuietly(storyboard(shortNovel, root.path() / "short-board"));
        thousand = bench::runQuietly(storyboard(longNovel, root.path() / "long-board"));
        state.SetIterationTime(thousand / 1000.0);
    }
    state.counters["value_ms"] = thousand;
    // Time that grows in step with the pages gives a ratio of 1. With 300 ms for the short novel
    // the reference is 3000 ms, and 2700 ms for the long one gives 0.9. Any fixed cost of starting
    // is counted ten times in the reference, which lowers the ratio.
    state.counters["reference_ms"] = 10 * hundred;
    state.counters["ratio"] = thousand / (10 * hundred);
}

// Frames of photographic noise, as hard to compress as a page of painted art and harder.
std::vector<std::vector<uint16_t>> noisyFrames(int count) {
    std::vector<std::vector<uint16_t>> frames;
    for (int index = 0; index < count; ++index) {
        const std::vector<uint8_t> rgb =
            bench::noisyPixels(screen_width, screen_height, false, static_cast<uint32_t>(index + 1));
        std::vector<uint16_t> frame;
        for (std::size_t at = 0; at + 2 < rgb.size(); at += 3) {
            // Packs three bytes into 16 bits, red in the top 5, green in the middle 6 and blue in
            // the low 5, dropping the lowest bits of each. For 255, 128, 8 the parts are 31, 32
            // and 1, which give 0xFC01.
            frame.push_back(
                static_cast<uint16_t>((rgb[at] >> 3) << 11 | (rgb[at + 1] >> 2) << 5 | rgb[at + 2] >> 3));
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

double writeFrames(const std::filesystem::path& folder, const std::vector<std::vector<uint16_t>>& frames,
                   unsigned threads) {
    // The clock starts before the PageWriter is made and is read again after finish returns, so
    // setting up the writer and finishing its work are both part of the figure.
    const auto start = std::chrono::steady_clock::now();
    PageWriter writer(threads);
    for (std::size_t index = 0; index < frames.size(); ++index) {
        writer.write((folder / pageFileName(index + 1)).string(), frames[index]);
    }
    writer.finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_PageWritingOnAllCores(benchmark::State& state) {
    const support::TempFolder folder;
    const std::vector<std::vector<uint16_t>> frames = noisyFrames(written_frames);
    // hardware_concurrency may answer 0 when the number is unknown; the writer then gets one
    // thread.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    double everyCore = 0;
    double oneCore = 0;
    for (auto _ : state) {
        // Both runs write the same frames under the same names in the same folder, so only the
        // number of threads differs.
        oneCore = writeFrames(folder.path(), frames, 1);
        everyCore = writeFrames(folder.path(), frames, cores);
        state.SetIterationTime(everyCore / 1000.0);
    }
    state.counters["value_ms"] = everyCore;
    state.counters["reference_ms"] = oneCore;
    // The reference is on top here, unlike in the other two benchmarks, so this is a speedup: 8000
    // ms on one thread against 2000 ms on all gives 4.
    state.counters["ratio"] = oneCore / everyCore;
    state.counters["cores"] = cores;
}

}  // namespace

// All three run their loop once, as a single pass already starts whole processes or writes
// hundreds of pages. UseManualTime makes the reported time the one given to SetIterationTime,
// without the reference's share.
BENCHMARK(BM_StoryboardOfTheLongestDemoNovel)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoryboardGrowsWithItsPages)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageWritingOnAllCores)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
