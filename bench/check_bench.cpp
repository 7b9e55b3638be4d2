// hanashi check's cost: a novel of 100,000 lines naming 1,000 distinct pictures, against reading
// its script into commands and every picture's header in the same run; and the demo novels.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "author/check/novel_check.h"
#include "author/check/program_share.h"
#include "bench/bench_files.h"
#include "library/novel_menu_state.h"
#include "platform/console.h"
#include "platform/decode/picture_file.h"
#include "player/play_state.h"
#include "script/script.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each scene adds five lines, so this makes 20,000 scenes, which name each of the 500 backgrounds
// and 500 characters 40 times.
constexpr int script_lines = 100'000;
constexpr int pictures_of_each_kind = 500;

// Names both the files on disk and the pictures in the script, so the two match: bg and 7 give
// bg-7.png.
std::string pictureName(const char* kind, int number) {
    return std::string(kind) + "-" + std::to_string(number) + ".png";
}

// Scenes of a background, a character and a few lines of text, each scene with pictures of its
// own until every picture has been named, then the same again.
std::string longScript() {
    std::string script;
    int line = 0;
    for (int scene = 0; line < script_lines; ++scene) {
        // Scene 499 names the last new pair, and scene 500 starts again at number 0.
        const int picture = scene % pictures_of_each_kind;
        script += "bgload " + pictureName("bg", picture) + "\n";
        script += "setimg " + pictureName("fg", picture) + " 20 4\n";
        script += "text @Rain had been falling on Juniper Street since before dawn.\n";
        script += "text Mio noticed it when she went to put on her shoes.\n";
        script += "# the cafe\n";
        // Must equal the number of lines appended above, the # line included, as this count alone
        // ends the loop.
        line += 5;
    }
    return script;
}

// What the checker cannot do without: the script read as the player reads it, into commands,
// and the header of every picture in the novel's folders.
std::size_t readScriptAndHeaders(const std::string& folder) {
    // Adds the command count to the picture widths. The sum means nothing by itself; it gives the
    // caller one result that depends on all the reading.
    std::size_t read = Script(folder + "/script/main.scr").commandList().size();
    for (const char* subfolder : {"/background", "/foreground"}) {
        for (const std::string& name : list_directory(folder + subfolder)) {
            read += read_picture_file_size(folder + subfolder + "/" + name).width;
        }
    }
    return read;
}

// Loads the two fonts once, before the timing, and keeps them with the settings that point at
// them. The fonts are declared before settings, so they are destroyed after it; a copy of settings
// must not be used beyond this object's life.
class CheckFonts {
public:
    CheckFonts() : text(load_font(play_screen_font)), title(load_font(selection_screen_font)) {
        settings.program = handheldProgramShare();
        settings.textFont = text.get();
        settings.titleFont = title.get();
    }

    FontHandle text;
    FontHandle title;
    CheckSettings settings;
};

// Takes sums over the whole run, so it is called after the loop, when state.iterations() is the
// number of runs made.
void report(benchmark::State& state, double checkSeconds, double referenceSeconds) {
    const double runs = static_cast<double>(state.iterations());
    state.counters["value_ms"] = checkSeconds * 1000 / runs;
    state.counters["reference_ms"] = referenceSeconds * 1000 / runs;
    state.counters["ratio"] = checkSeconds / referenceSeconds;
}

void BM_CheckLongNovelWithAThousandPictures(benchmark::State& state) {
    const support::TempFolder root;
    const std::filesystem::path folder = bench::makeNovel(root.path(), "long", longScript());
    // Writes exactly the pictures the script names, before the timing starts. The number is also
    // the seed, so a background and a character of one number share it but differ in size and
    // alpha.
    for (int picture = 0; picture < pictures_of_each_kind; ++picture) {
        bench::writePng(folder / "background" / pictureName("bg", picture), 64, 36, false, picture);
        bench::writePng(folder / "foreground" / pictureName("fg", picture), 24, 48, true, picture);
    }
    const CheckFonts fonts;
    double checkSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(checkNovel(folder.string(), fonts.settings).pages.size());
        const Clock::time_point checked = Clock::now();
        benchmark::DoNotOptimize(readScriptAndHeaders(folder.string()));
        const Clock::time_point read = Clock::now();
        checkSeconds += std::chrono::duration<double>(checked - start).count();
        referenceSeconds += std::chrono::duration<double>(read - checked).count();
        state.SetIterationTime(std::chrono::duration<double>(checked - start).count());
    }
    report(state, checkSeconds, referenceSeconds);
}

void BM_CheckDemoNovels(benchmark::State& state) {
    // The demo novels are read in place from the source tree, and their folders are listed once,
    // so that this listing stays outside the timing.
    const std::string novels = std::string(HANASHI_SOURCE_DIR) + "/novels";
    std::vector<std::string> folders;
    for (const std::string& name : list_directory(novels)) {
        if (name != "." && name != "..") {
            folders.push_back(novels + "/" + name);
        }
    }
    const CheckFonts fonts;
    double checkSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // One iteration checks all the folders, so value_ms is the time for the whole set and not
        // for one novel.
        for (const std::string& folder : folders) {
            benchmark::DoNotOptimize(checkNovel(folder, fonts.settings).pages.size());
        }
        const Clock::time_point checked = Clock::now();
        // The same folders again in a second pass, so that each clock interval spans one kind of
        // work.
        for (const std::string& folder : folders) {
            benchmark::DoNotOptimize(readScriptAndHeaders(folder));
        }
        const Clock::time_point read = Clock::now();
        checkSeconds += std::chrono::duration<double>(checked - start).count();
        referenceSeconds += std::chrono::duration<double>(read - checked).count();
        state.SetIterationTime(std::chrono::duration<double>(checked - start).count());
    }
    report(state, checkSeconds, referenceSeconds);
}

}  // namespace

BENCHMARK(BM_CheckLongNovelWithAThousandPictures)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckDemoNovels)->UseManualTime()->Unit(benchmark::kMillisecond);
