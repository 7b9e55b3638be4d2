// One play-screen frame after 100,000 pages of text against the same frame after 16: the text
// box keeps every line, but a frame draws only those that fit, so both should cost alike.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/program_screens.h"
#include "bench/bench_files.h"
#include "bench/screen_frame.h"
#include "core/engine.h"
#include "core/muted_log.h"
#include "library/novel.h"
#include "player/play_state.h"

namespace {

constexpr int long_novel_pages = 100'000;
constexpr int short_novel_pages = 16;

std::unique_ptr<PlayState> playScreenAfter(Engine& engine, ProgramScreens& screens, Novel& novel, int pages) {
    auto play = std::make_unique<PlayState>(&engine, &novel, screens, load_font(play_screen_font));
    for (int page = 0; page < pages; ++page) {
        play->addText(
            "Page " + std::to_string(page) + ": the rain had been falling since dawn, soft and steady.",
            LineKind::Text);
    }
    return play;
}

void BM_FrameAfterHundredThousandPages(benchmark::State& state) {
    // The scan and the empty script log to standard output, where the results go.
    const MutedLog muted;
    const support::TempFolder root;
    std::filesystem::current_path(root.path());
    Novel novel(bench::makeNovel(root.path(), "long", "").lexically_relative(root.path()).string());
    ProgramScreens screens("saves");
    Engine engine(screens);
    const std::unique_ptr<PlayState> longPlay = playScreenAfter(engine, screens, novel, long_novel_pages);
    const std::unique_ptr<PlayState> shortPlay = playScreenAfter(engine, screens, novel, short_novel_pages);

    bench::measureFramesAgainst(state, *longPlay, *shortPlay);
}

}  // namespace

BENCHMARK(BM_FrameAfterHundredThousandPages)->UseManualTime()->Unit(benchmark::kMillisecond);
