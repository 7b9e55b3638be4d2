// One play-screen frame of a scene of 10,000 setimg of a 100 x 150 character before any
// background: the foreground budget keeps what is shown, and so the frame, bounded. Against the
// frame of the same screen showing one such character.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/program_screens.h"
#include "bench/bench_files.h"
#include "bench/screen_frame.h"
#include "core/engine.h"
#include "core/muted_log.h"
#include "library/novel.h"
#include "platform/kit_services.h"
#include "player/play_state.h"

namespace {

constexpr int scene_foregrounds = 10'000;

std::unique_ptr<PlayState> playScreenWith(Engine& engine, ProgramScreens& screens, Novel& novel,
                                          int foregrounds) {
    auto play = std::make_unique<PlayState>(&engine, &novel, screens, load_font(play_screen_font));
    for (int index = 0; index < foregrounds; ++index) {
        play->addForeground("character.png", index % 300, index % 120);
    }
    return play;
}

void BM_FrameOfTenThousandForegrounds(benchmark::State& state) {
    // The scan, the script and the foregrounds past the budget log to standard output.
    const MutedLog muted;
    const KitServices services(desktop_kit_settings());
    const bench::TempFolder root;
    std::filesystem::current_path(root.path());
    const std::filesystem::path folder = bench::makeNovel(root.path(), "crowd", "");
    bench::writePng(folder / "foreground" / "character.png", 100, 150, true, 7);
    Novel novel(folder.lexically_relative(root.path()).string());
    ProgramScreens screens;
    Engine engine(screens);
    const std::unique_ptr<PlayState> crowd = playScreenWith(engine, screens, novel, scene_foregrounds);
    const std::unique_ptr<PlayState> single = playScreenWith(engine, screens, novel, 1);

    bench::measureFramesAgainst(state, *crowd, *single);
    state.counters["shown"] = static_cast<double>(crowd->foregroundImages().size());
}

}  // namespace

BENCHMARK(BM_FrameOfTenThousandForegrounds)->UseManualTime()->Unit(benchmark::kMillisecond);
