/*
 * Collects the cases of all `Suite` objects, times them with Google Benchmark and prints
 * nanoseconds per frame beside the ratio to a yardstick. The suites fill `cases()` during static
 * initialisation, and `main` then registers one benchmark for each entry. `measure` passes the
 * number of processed frames on as a counter, from which `RatioReporter` works out the cost per
 * frame. Ratios wait until `Finalize`, because the random order may run a case before its
 * yardstick.
 */
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "float_mode.h"
#include "orv_common/kernels.h"
#include "support/dsp_rig.h"

namespace orv::bench {
namespace {

std::vector<Case>& cases() {
    // A local static is built on first use, so suites in other source files can add to it whatever
    // the order of static initialisation.
    static std::vector<Case> all;
    return all;
}

void measure(benchmark::State& state, const Workload& workload) {
    const FlushToZeroGuard audioMode;
    double frames = 0.0;
    for ([[maybe_unused]] auto iteration : state) frames += workload();
    state.counters["frames"] = frames;
}

/// Keeps the fastest repetition of each case, the one that other programs disturbed least.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as mean and median, which
            // are not measurements of their own.
            if (run.run_type != Run::RT_Iteration) continue;
            // Time and frames are both totals over all iterations, so the iteration count cancels
            // out: 0.05 s for 1,000,000 frames gives 50 ns.
            const double ns = 1e9 * run.cpu_accumulated_time / run.counters.at("frames");
            // `try_emplace` leaves an existing entry alone, so 52, 49 and 50 ns in turn end as 49.
            double& best = m_nsPerFrame.try_emplace(run.run_name.function_name, ns).first->second;
            best = std::min(best, ns);
        }
    }

    void Finalize() override {
        std::printf("%-52s %9s %7s %7s\n", "case", "ns/frame", "ratio", "target");
        for (const Case& each : cases()) {
            // A case left out by a benchmark filter has no entry and gets no row.
            if (m_nsPerFrame.contains(each.name)) printRow(each);
        }
    }

private:
    void printRow(const Case& each) const {
        const double ns = m_nsPerFrame.at(each.name);
        std::printf("%-52s %9.2f", each.name.c_str(), ns);
        if (m_nsPerFrame.contains(each.yardstick)) {
            const double ratio = ns / m_nsPerFrame.at(each.yardstick);
            std::printf(" %7.2f", ratio);
            // Only a ratio above the target counts as missed, not an equal one. It is printed but
            // does not change the exit status.
            if (each.target > 0.0) {
                std::printf(" %7.2f%s", each.target, ratio > each.target ? "  MISSED" : "");
            }
        }
        std::printf("\n");
    }

    std::map<std::string, double> m_nsPerFrame;
};

}  // namespace

Suite::Suite(std::initializer_list<Case> members) { cases().insert(cases().end(), members); }

Workload onMusic(std::function<void(const StereoIo& io, int frames)> process) {
    // Four seconds, or 750 whole blocks, shared by every workload. Each block is copied out first
    // because `process` works in place and would otherwise alter the loop for the next pass.
    static test::StereoSignal loop = test::music(4 * kSampleRate, kSampleRate);
    static_assert(4 * kSampleRate % kSpeakerBlockFrames == 0);
    return [process = std::move(process), block = test::centred(test::silence(kSpeakerBlockFrames)),
            at = 0]() mutable {
        copyStereo(test::ioOf(loop).advanced(at), test::ioOf(block), kSpeakerBlockFrames);
        process(test::ioOf(block), kSpeakerBlockFrames);
        at = (at + kSpeakerBlockFrames) % loop.frames();
        return kSpeakerBlockFrames;
    };
}

}  // namespace orv::bench

int main(int argc, char** argv) {
    using namespace orv::bench;

    // Short repetitions in random order, so that a busy moment does not fall on one case alone.
    char defaults[][48] = {"--benchmark_min_time=0.05", "--benchmark_repetitions=7",
                           "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> arguments(argv, argv + argc);
    // The defaults go behind the program name and before the user's own flags, so that a flag
    // given on the command line comes later and wins.
    arguments.insert(arguments.begin() + 1, std::begin(defaults), std::end(defaults));
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

    for (const Case& each : cases()) {
        // The captured reference points into `cases()`, so nothing may be added to that vector
        // from here on.
        benchmark::RegisterBenchmark(each.name.c_str(),
                                     [&each, workload = Workload()](benchmark::State& state) mutable {
                                         // The library calls this function several times per case.
                                         // The workload is prepared on the first call, ahead of
                                         // the timed loop, and kept with its state for the later
                                         // ones.
                                         if (!workload) workload = each.prepare();
                                         measure(state, workload);
                                     });
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
