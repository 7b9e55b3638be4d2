// Finding the last page of a 10,000-page script and replaying the commands before it onto a
// stage, as resuming a saved place there does, against running every page before it onto the
// same stage, as a reader's presses of Cross do (without drawing or decoding either way).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "bench/bench_files.h"
#include "core/muted_log.h"
#include "script/pages.h"
#include "script/script.h"
#include "script/stage.h"

namespace {

constexpr int pages = 10'000;

std::string tenThousandPages() {
    std::string script;
    for (int page = 0; page < pages; ++page) {
        script +=
            "bgload room.png\nsetimg mio.png 200 62\n# the cafe\nsetimg cat.png 20 100\n"
            "text Rain had been falling on Juniper Street since before dawn.\n";
    }
    return script;
}

// Counts what the commands ask of it, so that neither run can be left out.
class CountingStage : public Stage {
public:
    void addText(std::string_view text, LineKind) override { bytes += text.size(); }
    void addTextLine(std::string_view text, LineKind) override { bytes += text.size(); }
    void loadBackground(std::string_view) override { ++calls; }
    Image* addForeground(std::string_view, int32_t x, int32_t) override {
        calls += static_cast<uint64_t>(x);
        return nullptr;
    }
    void clearForegrounds() override { ++calls; }
    PictureFactors pictureFactors() const override { return {}; }

    uint64_t bytes = 0;
    uint64_t calls = 0;
};

void BM_ReplayBeforeTheLastOfTenThousandPages(benchmark::State& state) {
    const support::TempFolder root;
    const std::filesystem::path folder = bench::makeNovel(root.path(), "long", tenThousandPages());
    const Script script((folder / "script" / "main.scr").string());
    const std::size_t lastCommand = script.commandList().size() - 1;

    using Clock = std::chrono::steady_clock;
    double resumeSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        CountingStage resumed;
        replayBefore(script, pageHolding(script, lastCommand).firstCommand, resumed);
        const Clock::time_point replayed = Clock::now();
        CountingStage read;
        {
            const MutedLog muted;
            Script turned((folder / "script" / "main.scr").string());
            const Clock::time_point loaded = Clock::now();
            for (int page = 1; page < pages; ++page) {
                turned.run(read);
            }
            referenceSeconds += std::chrono::duration<double>(Clock::now() - loaded).count();
        }
        benchmark::DoNotOptimize(resumed.bytes + resumed.calls + read.bytes + read.calls);
        resumeSeconds += std::chrono::duration<double>(replayed - start).count();
        state.SetIterationTime(std::chrono::duration<double>(replayed - start).count());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["value_ms"] = resumeSeconds * 1000 / runs;
    state.counters["reference_ms"] = referenceSeconds * 1000 / runs;
    state.counters["ratio"] = resumeSeconds / referenceSeconds;
}

}  // namespace

BENCHMARK(BM_ReplayBeforeTheLastOfTenThousandPages)->UseManualTime()->Unit(benchmark::kMillisecond);
