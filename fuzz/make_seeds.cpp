// make_seeds FOLDER: puts starting inputs into FOLDER/<fuzzer>/corpus.

#include "support/container_builder.h"
#include "support/riff_builder.h"
#include "support/scenarios.h"

namespace {

using namespace orv::test;

void save(const std::filesystem::path& fuzzer, const std::vector<Bytes>& seeds) {
    std::filesystem::create_directories(fuzzer / "corpus");
    for (std::size_t i = 0; i < seeds.size(); ++i)
        writeFile(fuzzer / "corpus" / ("seed" + std::to_string(i)), seeds[i]);
}

/// Arbitrary calls on each scenario. The fuzzer reads from the end: the scenario, then whether to set it up.
std::vector<Bytes> hostCallSeeds() {
    std::vector<Bytes> seeds;
    for (std::uint8_t scenario = 0; scenario < scenarios().size(); ++scenario) {
        Bytes calls;
        for (const float value : noise(300, 127.0f, scenario + 1))
            calls.push_back(static_cast<std::uint8_t>(value + 128));
        seeds.push_back(calls + Bytes{1, scenario});
    }
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path folder = argv[1];
    save(folder / "container", {noiseContainer(8), noiseContainer(8) + noiseContainer(16), container({})});
    save(folder / "riff", {riffFile({riffRoom(0x6, 2), riffRoom(0x7a7, 1, 2)}, {riffEq(3), riffEq(8, 2)}),
                           riffFile({riffRoom(0x6, 10)}, {}, 24)});
    save(folder / "host_calls", hostCallSeeds());
}
