// A process as a host holds it, driven through the public interface alone.
#pragma once

#include <orvtech/orvtech.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "support/signals.h"

namespace orv::test {

/// One signal per channel id.
using Channels = std::vector<Signal>;

/// A circular list over the channels, starting `offset` frames into them.
class ChannelList {
public:
    explicit ChannelList(Channels& channels, int offset = 0) : m_nodes(channels.size()) {
        for (std::size_t id = 0; id < m_nodes.size(); ++id) {
            m_nodes[id] = {channels[id].data() + offset, static_cast<int32_t>(id),
                           &m_nodes[(id + 1) % m_nodes.size()]};
        }
    }
    ChannelList(const ChannelList&) = delete;
    ChannelList& operator=(const ChannelList&) = delete;

    ChannelNode* head() { return m_nodes.data(); }
    ChannelNode& operator[](int position) { return m_nodes.at(position); }

private:
    std::vector<ChannelNode> m_nodes;
};

/// A key with a number, an item key or a text.
struct Setting {
    std::string key;
    std::variant<int32_t, std::string> value;
};

/// Operations that are expected to work throw when they fail; `->` reaches the bare interface.
class Hosted {
public:
    /// Takes ownership.
    explicit Hosted(IORVDSP* process) : m_process(process) { require(process != nullptr, "creation"); }

    /// Created and not yet initialised.
    explicit Hosted(const char* technology) : Hosted(create(technology)) {}

    Hosted(const char* technology, int sampleRate, const std::vector<Setting>& settings = {},
           int channels = 2)
        : Hosted(technology) {
        require(m_process->Init(channels, sampleRate), "Init");
        apply(settings);
    }

    IORVDSP* operator->() const { return m_process.get(); }
    [[nodiscard]] IORVDSP* get() const { return m_process.get(); }

    [[nodiscard]] std::span<const HostControlDescriptor> controls() const {
        const HostControlDescriptor* first = nullptr;
        const auto count = static_cast<std::size_t>(m_process->GetControls(&first));
        return {first, count};
    }

    bool set(const Setting& setting) {
        const auto* text = std::get_if<std::string>(&setting.value);
        return text ? m_process->SetControlString(setting.key.c_str(), text->c_str())
                    : m_process->SetControlInt(setting.key.c_str(), std::get<int32_t>(setting.value));
    }

    void apply(const std::vector<Setting>& settings) {
        for (const Setting& setting : settings) require(set(setting), "setting " + setting.key);
    }

    [[nodiscard]] std::optional<int32_t> number(const std::string& key) const {
        int32_t value = 0;
        return m_process->GetControlInt(key.c_str(), &value) ? std::optional(value) : std::nullopt;
    }

    [[nodiscard]] std::optional<std::string> item(const std::string& key) const {
        const char* value = nullptr;
        return m_process->GetControlString(key.c_str(), &value) ? std::optional<std::string>(value)
                                                                : std::nullopt;
    }

    /// Processes in place, in blocks of the given length or else the process's own, and returns
    /// channels 0 and 1. The last block is padded with silence.
    StereoSignal play(Channels channels, int blockFrames = 0) {
        if (blockFrames == 0) blockFrames = m_process->GetBlockSize();
        const int frames = static_cast<int>(channels.at(1).size());
        for (Signal& channel : channels) channel.resize(frames + blockFrames);
        for (int at = 0; at < frames; at += blockFrames) {
            ChannelList list(channels, at);
            require(m_process->Process(list.head(), list.head(), blockFrames, 0), "Process");
        }
        for (Signal& channel : channels) channel.resize(frames);
        return {std::move(channels[0]), std::move(channels[1])};
    }

    StereoSignal play(const StereoSignal& signal, int blockFrames = 0) {
        return play(Channels{signal.left, signal.right}, blockFrames);
    }

private:
    struct Destroy {
        void operator()(IORVDSP* process) const { process->Destroy(); }
    };

    static IORVDSP* create(const char* technology) {
        IORVDSP* process = nullptr;
        ORVTechCreateProcess(technology, &process);
        return process;
    }

    static void require(bool succeeded, const std::string& what) {
        if (!succeeded) throw std::runtime_error(what + " failed");
    }

    std::unique_ptr<IORVDSP, Destroy> m_process;
};

}  // namespace orv::test
