// The catalogue: a scan of 1,000 novels against listing them and reading each info.txt by hand;
// and a selection-screen frame whose five visible novels have no thumbnail (each is tried
// again every frame) against the same frame with thumbnails.

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/program_screens.h"
#include "bench/bench_files.h"
#include "core/muted_log.h"
#include "library/novel.h"
#include "library/novel_menu_state.h"
#include "platform/kit.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void makeNovels(const std::filesystem::path& root, int count, bool withThumbnails) {
    for (int index = 0; index < count; ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "novel-%04d", index);
        const std::filesystem::path folder = bench::makeNovel(root, name, "text Hello\n");
        if (withThumbnails) {
            // The index as seed makes each thumbnail a different picture.
            bench::writePng(folder / "thumbnail.png", 96, 54, true, static_cast<uint32_t>(index));
        }
    }
}

// Lists novels/ and reads every info.txt, the least a scan must do.
std::size_t readCatalogueByHand() {
    std::size_t bytes = 0;
    // The path is relative, so the caller has to be inside the root of the novels first.
    DIR* folder = opendir("novels");
    while (const dirent* entry = readdir(folder)) {
        const std::string path = std::string("novels/") + entry->d_name + "/info.txt";
        // The entries . and .. come up too, but have no info.txt there, so fopen fails and they
        // are passed over.
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[512];
            // One read of up to 512 bytes takes the whole file here: title=novel-0000 and its
            // newline are 17 bytes.
            bytes += std::fread(buffer, 1, sizeof buffer, file);
            std::fclose(file);
        }
    }
    closedir(folder);
    return bytes;
}

// Makes a folder current for as long as the object lives. Declared after the temporary folder, it
// is destroyed first, so the process has left that folder before the TempFolder goes.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : saved(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(saved); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path saved;
};

void BM_CatalogueScanThousandNovels(benchmark::State& state) {
    const support::TempFolder root;
    makeNovels(root.path(), 1000, false);
    const InFolder inRoot(root.path());
    double scanSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        {
            // The inner block ends before the clock is read again, so freeing the list counts as
            // part of the scan.
            const MutedLog muted;
            NovelList novels;
            scanNovels(novels);
            benchmark::DoNotOptimize(novels.size());
        }
        const Clock::time_point scanned = Clock::now();
        benchmark::DoNotOptimize(readCatalogueByHand());
        const Clock::time_point read = Clock::now();
        scanSeconds += seconds(start, scanned);
        referenceSeconds += seconds(scanned, read);
        // Only the scan is handed to the library as the iteration's time; the reading by hand
        // shows up in the counters alone.
        state.SetIterationTime(seconds(start, scanned));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["value_ms"] = scanSeconds * 1000 / runs;
    state.counters["reference_ms"] = referenceSeconds * 1000 / runs;
    // Above 1 where the scan takes longer than the bare reading.
    state.counters["ratio"] = scanSeconds / referenceSeconds;
}

// Reads the clock itself, from before start_drawing to after end_drawing, so the caller can change
// folders between frames without timing that.
double selectionFrameSeconds(NovelMenuState& menu) {
    const Clock::time_point start = Clock::now();
    start_drawing();
    clear_screen(0xff000080);
    menu.draw();
    end_drawing();
    return seconds(start, Clock::now());
}

void BM_SelectionFrameWithoutThumbnails(benchmark::State& state) {
    const support::TempFolder without;
    const support::TempFolder with;
    makeNovels(without.path(), 5, false);
    makeNovels(with.path(), 5, true);
    init_kit(0);
    init_graphics(pixel_format_5650, 1);
    init_font_kit(0x8000);
    const MutedLog muted;
    ProgramScreens screens("saves");
    std::unique_ptr<NovelMenuState> missing;
    std::unique_ptr<NovelMenuState> shown;
    {
        const InFolder inWithout(without.path());
        // Each menu is built while its own root is current. This block's InFolder goes back before
        // the next one is made, so inWith saves the folder the process started in.
        missing = std::make_unique<NovelMenuState>(nullptr, screens);
    }
    const InFolder inWith(with.path());
    shown = std::make_unique<NovelMenuState>(nullptr, screens);
    double missingSeconds = 0;
    double shownSeconds = 0;
    // The loop changes folders directly; inWith's destructor still returns to the folder it saved,
    // whichever one the last frame left current.
    for (auto _ : state) {
        // The novels without thumbnails look for them in their own folder.
        std::filesystem::current_path(without.path());
        const double frame = selectionFrameSeconds(*missing);
        std::filesystem::current_path(with.path());
        shownSeconds += selectionFrameSeconds(*shown);
        missingSeconds += frame;
        state.SetIterationTime(frame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["value_ms"] = missingSeconds * 1000 / frames;
    state.counters["reference_ms"] = shownSeconds * 1000 / frames;
    state.counters["ratio"] = missingSeconds / shownSeconds;
}

}  // namespace

// With manual time the library chooses the number of iterations from the SetIterationTime figures,
// so the reference work does not enter into it.
BENCHMARK(BM_CatalogueScanThousandNovels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionFrameWithoutThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond);
