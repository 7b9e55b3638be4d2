// The time from Cross to the end of the frame that shows the new page, with the next page's
// pictures decoded ahead while the reader reads, against the same pages with look-ahead and the
// cache of finished pictures off.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_files.h"
#include "bench/reader_backend.h"
#include "bench/turn_counters.h"
#include "library/novel.h"
#include "script/script.h"

namespace {

constexpr int measured_pages = 5;

std::string pages(const std::string& page, int count) {
    std::string script;
    for (int index = 0; index <= count; ++index) {
        script += page + "text Page " + std::to_string(index + 1) + ", where the reader reads a while.\n";
    }
    return script;
}

// Page turns of the novels under root, look-ahead off and on in turn, as counters: the mean
// and the worst turn with look-ahead, the mean without, and how many times faster it is.
void measureTurns(benchmark::State& state, const std::filesystem::path& root, int pageTurns) {
    const int readingFrames = bench::readingFramesPerPage();
    std::vector<double> withLookahead;
    std::vector<double> without;
    for (auto _ : state) {
        const std::vector<double> off = bench::readThrough(root, pageTurns, false, readingFrames);
        const std::vector<double> on = bench::readThrough(root, pageTurns, true, readingFrames);
        without.insert(without.end(), off.begin(), off.end());
        withLookahead.insert(withLookahead.end(), on.begin(), on.end());
        state.SetIterationTime(bench::mean(on) / 1000.0);
    }
    bench::reportAgainstReference(state, withLookahead, without);
}

void BM_PageTurnJpegBackground(benchmark::State& state) {
    const support::TempFolder root;
    const std::filesystem::path novel =
        bench::makeNovel(root.path(), "jpeg", pages("bgload scene.jpg\n", measured_pages));
    bench::writeJpeg(novel / "background" / "scene.jpg", 1920, 1080, 1);
    measureTurns(state, root.path(), measured_pages);
}

void BM_PageTurnPngBackgroundAndTwoCharacters(benchmark::State& state) {
    const support::TempFolder root;
    const std::filesystem::path novel = bench::makeNovel(
        root.path(), "png",
        pages("bgload scene.png\nsetimg left.png 100 40\nsetimg right.png 1000 40\n", measured_pages));
    bench::writePng(novel / "background" / "scene.png", 1920, 1080, false, 2);
    bench::writePng(novel / "foreground" / "left.png", 800, 1000, true, 3);
    bench::writePng(novel / "foreground" / "right.png", 800, 1000, true, 4);
    measureTurns(state, root.path(), measured_pages);
}

// Every page of the longest demo novel, read to its end.
void BM_PageTurnDemoNovel(benchmark::State& state) {
    const support::TempFolder root;
    const std::string name = "01-the-borrowed-umbrella";
    std::filesystem::create_directories(root.path() / "novels");
    std::filesystem::copy(std::filesystem::path(HANASHI_SOURCE_DIR) / "novels" / name,
                          root.path() / "novels" / name, std::filesystem::copy_options::recursive);
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    const Novel novel("novels/" + name);
    const Script script(novel.filePath("script", "main.scr"));
    std::filesystem::current_path(workingFolder);
    int waits = 0;
    const CommandList& commands = script.commandList();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        waits += commands[index]->waits() ? 1 : 0;
    }
    measureTurns(state, root.path(), waits);
}

}  // namespace

BENCHMARK(BM_PageTurnJpegBackground)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTurnPngBackgroundAndTwoCharacters)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTurnDemoNovel)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
