// Cross on a novel with a bookmark on the last of 10,000 pages: the play screen made at that
// page (the script read and checked against the bookmark, the commands before the page replayed,
// the pictures still shown loaded), against the same novel opened at its first page.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/program_screens.h"
#include "bench/bench_files.h"
#include "bench/turn_counters.h"
#include "core/engine.h"
#include "core/muted_log.h"
#include "library/novel.h"
#include "platform/kit_services.h"
#include "player/bookmark_store.h"
#include "player/play_state.h"

namespace {

constexpr int novel_pages = 10'000;

// A background every 100 pages and a character every 10, so that the last page shows one
// background and ten characters of the hundreds the script loads.
std::string longScript() {
    std::string script;
    for (int page = 0; page < novel_pages; ++page) {
        if (page % 100 == 0) {
            script += "bgload scene.png\n";
        }
        if (page % 10 == 0) {
            script += "setimg character.png " + std::to_string(page % 100) + " 20\n";
        }
        script += "text Page " + std::to_string(page + 1) + ": the rain had been falling since dawn.\n";
    }
    return script;
}

double millisecondsToMake(const std::function<std::unique_ptr<State>()>& make) {
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<State> screen = make();
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(screen.get());
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_ResumeAtTheLastOfTenThousandPages(benchmark::State& state) {
    const MutedLog muted;
    const support::TempFolder root;
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    const std::filesystem::path folder = bench::makeNovel(root.path(), "long", longScript());
    bench::writePng(folder / "background" / "scene.png", 1920, 1080, false, 1);
    bench::writePng(folder / "foreground" / "character.png", 200, 400, true, 2);
    Novel novel(folder.lexically_relative(root.path()).string());
    {
        // The bookmark on the last page, as the pause menu's Save leaves it.
        const std::string scriptPath = PlayState::startScriptPath(novel);
        const Script script(scriptPath);
        BookmarkStore("saves").save({std::string(novel.entryName()), scriptPath,
                                     static_cast<std::size_t>(script.commandList().size() - 1)});
    }
    // The program's services, whose cache keeps the pictures decoded once as a reader's run does.
    const KitServices services(desktop_kit_settings());
    ProgramScreens screens("saves");
    Engine engine(screens);
    // Once each untimed, so that the glyphs and the pictures' first decode count for neither.
    millisecondsToMake([&] { return screens.makePlayScreen(engine, novel); });
    millisecondsToMake([&] { return screens.makePlayScreenFromStart(engine, novel); });
    std::vector<double> resumes;
    std::vector<double> firstPages;
    for (auto _ : state) {
        resumes.push_back(millisecondsToMake([&] { return screens.makePlayScreen(engine, novel); }));
        firstPages.push_back(
            millisecondsToMake([&] { return screens.makePlayScreenFromStart(engine, novel); }));
        state.SetIterationTime(resumes.back() / 1000.0);
    }
    bench::reportAgainstReference(state, resumes, firstPages);
    std::filesystem::current_path(workingFolder);
}

}  // namespace

BENCHMARK(BM_ResumeAtTheLastOfTenThousandPages)->UseManualTime()->Unit(benchmark::kMillisecond);
