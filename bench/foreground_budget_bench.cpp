// One play-screen frame of a scene of 10,000 setimg of a 100 x 150 character before any
// background, at places all over the screen: one picture shared by all, and the page composed
// once and kept. Against the frame of the same screen showing one such character.
//
// One play-screen frame of a dialogue scene in which a 200 x 400 character changes between two
// expressions 10,000 times on a background: the two pictures are shared by every setimg and the
// composed page is kept, so the frame should cost what the same screen with one expression costs.
// And the first frame after those setimg, which composes the page: it draws the two last
// expressions over the background, and lists the 10,000 others only to leave them out.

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
    const support::TempFolder root;
    std::filesystem::current_path(root.path());
    const std::filesystem::path folder = bench::makeNovel(root.path(), "crowd", "");
    bench::writePng(folder / "foreground" / "character.png", 100, 150, true, 7);
    Novel novel(folder.lexically_relative(root.path()).string());
    ProgramScreens screens("saves");
    Engine engine(screens);
    const std::unique_ptr<PlayState> crowd = playScreenWith(engine, screens, novel, scene_foregrounds);
    const std::unique_ptr<PlayState> single = playScreenWith(engine, screens, novel, 1);

    bench::measureFramesAgainst(state, *crowd, *single);
    state.counters["shown"] = static_cast<double>(crowd->foregroundImages().size());
}

constexpr int expression_changes = 10'000;

std::unique_ptr<PlayState> dialogueScene(Engine& engine, ProgramScreens& screens, Novel& novel, int changes) {
    auto play = std::make_unique<PlayState>(&engine, &novel, screens, load_font(play_screen_font));
    play->loadBackground("room.png");
    for (int change = 0; change < changes; ++change) {
        play->addForeground(change % 2 == 0 ? "smile.png" : "frown.png", 140, 0);
    }
    return play;
}

Novel dialogueNovel(const support::TempFolder& root) {
    std::filesystem::current_path(root.path());
    const std::filesystem::path folder = bench::makeNovel(root.path(), "dialogue", "");
    bench::writePng(folder / "background" / "room.png", 480, 272, false, 3);
    bench::writePng(folder / "foreground" / "smile.png", 200, 400, true, 5);
    bench::writePng(folder / "foreground" / "frown.png", 200, 400, true, 6);
    return Novel(folder.lexically_relative(root.path()).string());
}

void BM_FrameOfTenThousandAlternatingExpressions(benchmark::State& state) {
    const MutedLog muted;
    const support::TempFolder root;
    Novel novel = dialogueNovel(root);
    ProgramScreens screens("saves");
    Engine engine(screens);
    const std::unique_ptr<PlayState> scene = dialogueScene(engine, screens, novel, expression_changes);
    const std::unique_ptr<PlayState> single = dialogueScene(engine, screens, novel, 1);

    bench::measureFramesAgainst(state, *scene, *single);
    state.counters["shown"] = static_cast<double>(scene->foregroundImages().size());
}

void BM_FirstFrameAfterTenThousandAlternatingExpressions(benchmark::State& state) {
    const MutedLog muted;
    const support::TempFolder root;
    Novel novel = dialogueNovel(root);
    ProgramScreens screens("saves");
    Engine engine(screens);
    double measuredSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const std::unique_ptr<PlayState> scene = dialogueScene(engine, screens, novel, expression_changes);
        const std::unique_ptr<PlayState> single = dialogueScene(engine, screens, novel, 1);
        const double frame = bench::secondsToDraw(*scene);
        measuredSeconds += frame;
        referenceSeconds += bench::secondsToDraw(*single);
        state.SetIterationTime(frame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["value_ms"] = measuredSeconds * 1000 / frames;
    state.counters["reference_ms"] = referenceSeconds * 1000 / frames;
    state.counters["ratio"] = measuredSeconds / referenceSeconds;
}

}  // namespace

BENCHMARK(BM_FrameOfTenThousandForegrounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOfTenThousandAlternatingExpressions)->UseManualTime()->Unit(benchmark::kMillisecond);
// Each iteration plays its 10,000 setimg first, untimed.
BENCHMARK(BM_FirstFrameAfterTenThousandAlternatingExpressions)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
