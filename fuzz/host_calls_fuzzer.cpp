// Any sequence of host calls on any technology. Whatever they are, a processed block is finite.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstring>

#include "fuzzing.h"
#include "support/measure.h"
#include "support/scenarios.h"

namespace orv::fuzz {
namespace {

// Bounds the time that one input can take.
constexpr int kMaxCalls = 48;
constexpr int kMaxFrames = 1100;

class Host {
public:
    // Without the early Init, the calls meet a process that has not been set up.
    explicit Host(FuzzedDataProvider& data) : m_data(data) {
        if (!m_data.ConsumeBool()) return;
        m_process->Init(m_scenario.channels, 48000);
        m_process.apply(m_scenario.settings);
    }

    void run() {
        // Inputs choose a call by its position here, so reordering or adding entries changes what
        // stored inputs do.
        static constexpr std::array kCalls{&Host::play,       &Host::setInRange, &Host::setAny,
                                           &Host::setText,    &Host::get,        &Host::init,
                                           &Host::processAny, &Host::copyState};
        for (int calls = 0; calls < kMaxCalls && m_data.remaining_bytes() > 0; ++calls)
            (this->*pick(kCalls))();
        // Ends on well-formed blocks, so that whatever state the calls left behind is checked at
        // least once.
        play();
    }

private:
    template <class List>
    const typename List::value_type& pick(const List& list) {
        // The list must not be empty, or the upper bound wraps around.
        return list[m_data.ConsumeIntegralInRange<std::size_t>(0, std::size(list) - 1)];
    }

    /// One of the usual numbers, or now and then any at all.
    int32_t number(const std::vector<int32_t>& usual) {
        return m_data.ConsumeBool() ? m_data.ConsumeIntegral<int32_t>() : pick(usual);
    }

    std::string key() {
        // One byte value in 256 leads to a made-up key; the others pick a real one.
        return m_data.ConsumeIntegral<uint8_t>() == 255 ? m_data.ConsumeRandomLengthString(40)
                                                        : pick(m_process.controls()).key;
    }

    void setInRange() {
        const HostControlDescriptor& control = pick(m_process.controls());
        if (control.kind == ControlKindEnum) {
            m_process->SetControlString(control.key, pick(std::span(control.itemKeys, control.itemCount)));
        } else {
            m_process->SetControlInt(control.key, m_data.ConsumeIntegralInRange(control.min, control.max));
        }
    }

    void setAny() {
        // Braces evaluate from left to right, so the key is drawn before the number.
        m_process.set({key(), number({INT32_MIN, -4000, -1, 0, 1, 700, 7000, 23999, 100000, INT32_MAX})});
    }

    void setText() {
        // As a path, a text without slashes stays inside the fuzzer's own folder.
        std::string text = m_data.ConsumeRandomLengthString(300);
        std::erase(text, '/');
        m_process.set({key(), text});
    }

    void get() {
        const std::string name = key();
        // Neither is fine too, as the name may be made up.
        require(!(m_process.number(name) && m_process.item(name)), "a control is a number or an item");
    }

    void init() {
        // Stereo is listed three times to come up more often. The count is drawn in a statement of
        // its own because the order in which arguments are evaluated is not fixed, and an input
        // must replay alike everywhere.
        const int32_t channels = number({0, 1, 2, 2, 2, 3, 5, 6, 7, 8, 12});
        m_process->Init(channels, number({0, 8000, 22050, 32000, 44100, 48000, 96000}));
    }

    void copyState() {
        // The source may be of another technology than the target, or the target itself.
        test::Hosted other("ORV Lowra HDX");
        m_process->CopyStateFrom(m_data.ConsumeBool() ? other.get() : m_process.get());
    }

    /// A short pattern of any bits, over and over, or noise at any level.
    test::Signal samples(int frames) {
        // The level goes from 2^-140, which a float holds only as a denormal, up to 256.
        if (m_data.ConsumeBool())
            return test::noise(frames, std::ldexp(1.0f, m_data.ConsumeIntegralInRange(-140, 8)), ++m_seed);
        std::vector<uint32_t> pattern(m_data.ConsumeIntegralInRange(1, 4));
        // Any bits can also mean NaN or infinity.
        for (uint32_t& bits : pattern) bits = m_data.ConsumeIntegral<uint32_t>();
        const int run = m_data.ConsumeIntegralInRange(1, 256);
        test::Signal signal(frames);
        // Each word is held for run samples: with 2 words and a run of 3, samples 0 to 2 take the
        // first, 3 to 5 the second, and 6 to 8 the first again.
        for (int i = 0; i < frames; ++i)
            std::memcpy(&signal[i], &pattern[i / run % pattern.size()], sizeof(float));
        return signal;
    }

    /// Well-formed blocks, several in a row so that filters and gains get somewhere.
    void play() {
        const int frames = m_process->GetBlockSize();
        test::Channels in{samples(frames), samples(frames)};
        // Only the first two of the eight channels carry a signal.
        in.resize(8, test::silence(frames));
        test::Channels out(8, test::silence(frames));
        for (int blocks = m_data.ConsumeIntegralInRange(1, 6); blocks > 0; --blocks) {
            m_process->Process(test::ChannelList(in).head(), test::ChannelList(out).head(), frames, 0);
            for (const int id : {0, 1}) {
                // Bytes are compared because a copied NaN does not equal itself as a float.
                const bool copied = std::memcmp(in[id].data(), out[id].data(), frames * sizeof(float)) == 0;
                require(copied || test::allFinite(out[id]), "a block is copied exactly or comes out finite");
            }
        }
    }

    /// Nodes with any ids, buffers and links, and any frame count that the buffers hold.
    void processAny() {
        const int frames = m_data.ConsumeBool() ? 256 : m_data.ConsumeIntegralInRange(-2, kMaxFrames);
        test::Channels buffers(m_data.ConsumeIntegralInRange(1, 4));
        // A count of zero or below still gets a buffer of one sample.
        for (test::Signal& buffer : buffers) buffer = samples(std::max(frames, 1));
        std::vector<ChannelNode> nodes(m_data.ConsumeIntegralInRange(1, 12));
        // One position past the end stands for null: with 3 buffers, 0 to 2 pick one and 3 gives
        // null.
        const auto anyOrNull = [&](auto& list) {
            const auto position = m_data.ConsumeIntegralInRange<std::size_t>(0, list.size());
            return position < list.size() ? &list[position] : nullptr;
        };
        for (ChannelNode& node : nodes) {
            test::Signal* buffer = anyOrNull(buffers);
            // Links may skip nodes, form loops or lead back to the node itself, and nodes may
            // share a buffer. The vector already has its full size, so the pointers stay valid.
            node = {buffer ? buffer->data() : nullptr, m_data.ConsumeIntegralInRange(-1, 8),
                    anyOrNull(nodes)};
        }
        ChannelNode* const in = anyOrNull(nodes);
        m_process->Process(in, anyOrNull(nodes), frames, 0);
    }

    FuzzedDataProvider& m_data;
    // Fields are initialised in this order: the scenario needs m_data, and the process needs the
    // scenario. The scenario is thus the first thing drawn from an input, which the seeds rely on.
    const test::Scenario& m_scenario = pick(test::scenarios());
    test::Hosted m_process{m_scenario.technology};
    std::uint32_t m_seed = 0;
};

}  // namespace
}  // namespace orv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // A new Host for each input keeps one run's process out of the next.
    orv::fuzz::Host(data).run();
    return 0;
}
