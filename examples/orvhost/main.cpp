// A small host: lists the technologies and their controls, and runs a sound file through one.

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "sound_file.h"
#include "technology.h"

namespace orvhost {
namespace {

constexpr const char* kUsage =
    "usage: orvhost list\n"
    "       orvhost controls TECH\n"
    "       orvhost process TECH IN OUT [--set KEY=VALUE]...\n";

// The signal handler only sets this flag, a type that a handler may write, and stream polls it
// once a block.
volatile std::sig_atomic_t g_interrupted = 0;

/// One block, as the file holds it and as the library takes it.
class Block {
public:
    // The nodes point into the planar buffer, where the channels lie end to end. The vectors must
    // keep their size from here on, and a copied Block would still point into the buffers of the
    // first.
    Block(int channels, int frames)
        : m_frames(frames), m_interleaved(channels * frames), m_planar(channels * frames), m_nodes(channels) {
        for (int id = 0; id < channels; ++id) {
            // The last node links back to the first: with 2 channels, node 1 gets (1 + 1) % 2 = 0,
            // so the list is a ring.
            m_nodes[id] = {&m_planar[id * frames], id, &m_nodes[(id + 1) % channels]};
        }
    }

    ChannelNode* list() { return m_nodes.data(); }

    /// Returns the frames read, and pads them with silence.
    int read(InputFile& file) {
        // A count of 0 means the end of the file and stops the loop in stream. A short last block
        // is padded because Process is given a full block each time.
        const int count = file.read(m_interleaved.data(), m_frames);
        const int channels = file.info().channels;
        for (const ChannelNode& node : m_nodes) {
            for (int i = 0; i < m_frames; ++i) {
                // Frame 3 of channel 1 in a stereo file comes from position 3 * 2 + 1 = 7.
                node.buffer[i] = i < count ? m_interleaved[i * channels + node.channelId] : 0.0f;
            }
        }
        return count;
    }

    // Reverses the split made by read, for the leading channels, so channels must not exceed the
    // number of nodes. Writing just count frames keeps the padding out of the file.
    void write(OutputFile& file, int channels, int count) {
        for (int i = 0; i < count * channels; ++i) {
            m_interleaved[i] = m_nodes[i % channels].buffer[i / channels];
        }
        file.write(m_interleaved.data(), count);
    }

    [[nodiscard]] double energy(int channels) const {
        double sum = 0.0;
        for (const double sample : std::span(m_planar).first(channels * m_frames)) sum += sample * sample;
        return sum;
    }

private:
    int m_frames;
    std::vector<float> m_interleaved;
    std::vector<float> m_planar;
    std::vector<ChannelNode> m_nodes;
};

struct Totals {
    sf_count_t frames = 0;
    double energyIn = 0.0;
    double energyOut = 0.0;
    std::chrono::duration<double> busy{};

    /// Levels are those of all channels together, spread over two, so that a mix-down compares fairly.
    void print(const char* name, int sampleRate) const {
        const auto count = static_cast<double>(frames);
        // Two channels at a constant 1.0 have an energy of 2 * count, hence 0 dB; one such channel
        // alone gives about -3 dB. The caller makes sure that count is not zero.
        const auto levelDb = [&](double energy) { return 10.0 * std::log10(energy / (2.0 * count)); };
        std::printf("%-14s  %6.1f dB in  %6.1f dB out  %6.0f x real time\n", name, levelDb(energyIn),
                    levelDb(energyOut), count / sampleRate / busy.count());
    }
};

// Each block is processed in place, so the input energy has to be summed before Process overwrites
// the samples. The clock runs around Process alone, which leaves file access out of the speed.
Totals stream(Technology& technology, InputFile& input, OutputFile& output, int outputChannels) {
    const SF_INFO& info = input.info();
    const int blockFrames = technology->GetBlockSize();
    const bool showProgress = isatty(STDERR_FILENO) && info.frames > 0;
    Block block(info.channels, blockFrames);
    Totals totals;
    while (const int count = block.read(input)) {
        // Throwing, rather than exiting, lets the OutputFile be destroyed and its draft removed.
        if (g_interrupted) throw std::runtime_error("interrupted");
        totals.energyIn += block.energy(info.channels);
        const auto start = std::chrono::steady_clock::now();
        if (!technology->Process(block.list(), block.list(), blockFrames, 0)) {
            throw std::runtime_error(
                "the audio was refused: is a room for this rate and these channels selected?");
        }
        totals.busy += std::chrono::steady_clock::now() - start;
        totals.energyOut += block.energy(outputChannels);
        block.write(output, outputChannels, count);

        totals.frames += count;
        // True when this block passed a whole second: at 48000 Hz with 256 frames a block, the
        // 188th ends at 48128, and 128 is below 256.
        if (showProgress && totals.frames % info.samplerate < count) {
            std::fprintf(stderr, "%3d %%\r", static_cast<int>(100 * totals.frames / info.frames));
        }
    }
    return totals;
}

void processFile(const std::string& name, const std::string& inputPath, const std::string& outputPath,
                 std::span<const std::string> options) {
    Technology technology(name);
    InputFile input(inputPath);
    const SF_INFO& info = input.info();
    // The error code keeps an output that does not exist yet from throwing. Files are compared,
    // not spellings, so a link to the input is caught too.
    if (std::error_code absent; std::filesystem::equivalent(inputPath, outputPath, absent)) {
        throw std::runtime_error("the output would replace the input");
    }

    // Some technologies accept any rate at Init and then do nothing.
    const bool headphones = name == "ZEL VYN";
    const bool knownRate =
        info.samplerate == 48000 || info.samplerate == 44100 || (info.samplerate == 32000 && !headphones);
    if (!knownRate || !technology->Init(info.channels, info.samplerate)) {
        throw std::runtime_error(name + " does not run at " + std::to_string(info.samplerate) + " Hz");
    }
    for (; !options.empty(); options = options.subspan(2)) {
        if (options.size() < 2 || options[0] != "--set") {
            throw std::runtime_error("expected --set KEY=VALUE at " + options[0]);
        }
        technology.set(options[1]);
    }

    const bool rendered = info.channels >= 2 && (!headphones || info.channels <= 8);
    if (!rendered) {
        std::fprintf(stderr, "orvhost: with %d channel(s) the sound is only copied\n", info.channels);
    }
    // Six channels through "ZEL VYN" become 2, while a single channel stays 1.
    const int outputChannels = headphones && rendered ? 2 : info.channels;

    // Installed before the draft exists, so that an interrupt from here on ends in the exception
    // from stream and leaves no draft behind.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { g_interrupted = 1; });
    OutputFile output(outputPath, outputChannels, info.samplerate);
    const Totals totals = stream(technology, input, output, outputChannels);
    output.finish();
    // An empty input still yields a file, but has no level or speed to print.
    if (totals.frames > 0) totals.print(name.c_str(), info.samplerate);
}

int run(std::span<const std::string> arguments) {
    const std::string verb = arguments.empty() ? "" : arguments[0];
    if (verb == "list" && arguments.size() == 1) {
        for (const std::string& name : technologyNames()) std::puts(name.c_str());
    } else if (verb == "controls" && arguments.size() == 2) {
        const Technology technology(arguments[1]);
        for (const auto& control : technology.controls()) {
            std::printf("%s: %s\n", control.key, describeValues(control).c_str());
        }
    } else if (verb == "process" && arguments.size() >= 4) {
        processFile(arguments[1], arguments[2], arguments[3], arguments.subspan(4));
    } else {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return 0;
}

}  // namespace
}  // namespace orvhost

int main(int argc, char** argv) {
    try {
        // The temporary vector lives until run returns, so the span over it stays valid.
        return orvhost::run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvhost: %s\n", error.what());
        return 1;
    }
}
