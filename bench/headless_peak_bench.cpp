// The peak resident memory of headless runs, whole process, against a run that shows one page of
// text and no picture in the same mode: one page of a 16-bit 1920 x 1080 background and two
// 800 x 1000 characters, on the desktop and with --handheld, and ten pages whose pictures are all
// new. The goals: one page under 20 MiB. Each run's time less that of the page of text, shared
// among its pages, is the time a page of new pictures takes headless.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/reader_backend.h"

namespace {

// The pad script that opens the novel and turns each page.
std::filesystem::path writePad(const std::filesystem::path& root, int pages) {
    const std::filesystem::path pad = root / "read.pad";
    std::ofstream out(pad);
    out << "wait 1\n";
    for (int page = 0; page < pages; ++page) {
        out << "press cross\nwait 10\n";
    }
    return pad;
}

bench::RunFigures measure(const std::filesystem::path& root, int pages, bool handheld) {
    std::vector<std::string> command = {HANASHI_BINARY, "--headless", "--root",
                                        root.string(),  "--input",    writePad(root, pages).string()};
    if (handheld) {
        command.push_back("--handheld");
    }
    const bench::RunFigures figures = bench::measureRun(command, root);
    if (figures.peakMebibytes < 0) {
        throw std::runtime_error("the headless run failed");
    }
    return figures;
}

void headlessPeak(benchmark::State& state, int pages, bool handheld) {
    if (!std::filesystem::exists("/usr/bin/time")) {
        state.SkipWithError("needs GNU time as /usr/bin/time");
        return;
    }
    const support::TempFolder root;
    const support::TempFolder text;
    bench::makeTypicalPages(root.path(), pages, pages);
    bench::makeNovel(text.path(), "text", "text One page of text.\n");
    std::vector<double> peaks;
    std::vector<double> references;
    std::vector<double> pageTimes;
    std::vector<double> referenceTimes;
    for (auto _ : state) {
        const bench::RunFigures reference = measure(text.path(), 1, handheld);
        const bench::RunFigures run = measure(root.path(), pages, handheld);
        references.push_back(reference.peakMebibytes);
        peaks.push_back(run.peakMebibytes);
        referenceTimes.push_back(reference.milliseconds);
        pageTimes.push_back((run.milliseconds - reference.milliseconds) / pages);
    }
    state.counters["peak_mib"] = bench::mean(peaks);
    state.counters["worst_peak_mib"] = bench::largest(peaks);
    state.counters["reference_peak_mib"] = bench::mean(references);
    state.counters["page_ms"] = bench::mean(pageTimes);
    state.counters["reference_ms"] = bench::mean(referenceTimes);
}

}  // namespace

BENCHMARK_CAPTURE(headlessPeak, one_page, 1, false)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(headlessPeak, one_page_handheld, 1, true)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(headlessPeak, ten_new_pages, 10, false)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(headlessPeak, ten_new_pages_handheld, 10, true)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
