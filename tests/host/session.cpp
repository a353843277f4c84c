/*
 * Plays a scenario from creation to destruction and turns what the host saw into a Session of text
 * and samples. Any call that fails becomes an exception through require, which names the step. The
 * order is fixed: create, Init, settings, blocks of audio, and only then the description, so that
 * it shows the controls as they stand after playing. Saving and loading share one layout, raw
 * floats followed by the text, and both depend on kFrames.
 */
#include "session.h"

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host_calls.h"

namespace orv::test {
namespace {

// 49152 frames, about a second at 48000. It must be a multiple of the block size, since runSession
// passes whole blocks: 192 of them at 256 frames. Recordings do not store their length, so
// changing this makes existing ones unreadable.
constexpr int kFrames = 96 * 512;

void require(bool succeeded, const std::string& what) {
    if (!succeeded) throw std::runtime_error(what + " failed");
}

std::string describe(IORVDSP* process) {
    std::ostringstream text;
    uint32_t tech = 0, lib = 0;
    hostVersions(process, &tech, &lib);
    text << "versions " << tech << ' ' << lib << ", block " << hostBlockSize(process) << '\n';

    const HostControlDescriptor* first = nullptr;
    const auto count = static_cast<std::size_t>(hostControls(process, &first));
    for (const HostControlDescriptor& control : std::span(first, count)) {
        // The scale is written as its bit pattern, so two descriptions match only if the floats
        // are identical and no rounding in the text can hide a difference.
        text << control.key << ": " << control.kind << ' ' << control.min << ' ' << control.max << ' '
             << control.defaultValue << ' ' << std::bit_cast<uint32_t>(control.scale);
        for (const char* item : std::span(control.itemKeys, control.itemCount)) text << " [" << item << ']';
        // Both need a value beforehand, because hostGet fills the one that the control has, while
        // both are printed.
        int32_t number = 0;
        const char* item = "";
        if (hostGet(process, control.key, &number, &item)) text << " = " << number << item;
        text << '\n';
    }
    return text.str();
}

std::filesystem::path recordingPath(const std::string& name) {
    const char* folder = std::getenv("ORVTECH_RECORDING");
    require(folder != nullptr, "reading ORVTECH_RECORDING");
    return std::filesystem::path(folder) / name;
}

}  // namespace

Session runSession(const LoadedLibrary& library, const Scenario& scenario, int sampleRate) {
    IORVDSP* process = nullptr;
    require(library.create(scenario.technology, &process), "creation");
    // Takes over only after creation has succeeded. From here on, a require that throws still
    // destroys the process.
    const std::unique_ptr<IORVDSP, decltype(library.destroy)> owner(process, library.destroy);

    require(hostInit(process, scenario.channels, sampleRate), "Init");
    for (const auto& [key, value] : scenario.settings) {
        const auto* text = std::get_if<std::string>(&value);
        // The number is read only when there is no text, as std::get throws on the wrong
        // alternative.
        require(hostSet(process, key.c_str(), text ? 0 : std::get<int32_t>(value),
                        text ? text->c_str() : nullptr),
                key);
    }
    Channels audio = scenario.input(kFrames, sampleRate);
    const int blockFrames = hostBlockSize(process);
    for (int at = 0; at < kFrames; at += blockFrames) {
        // The temporary ChannelList lives until the call returns, which keeps the nodes behind
        // head() valid.
        require(hostProcess(process, ChannelList(audio, at).head(), blockFrames), "Process");
    }
    // Processing was in place, so the first two channels now hold the left and right output.
    return {describe(process), joined(audio[0], audio[1])};
}

void saveSession(const Session& session, const std::string& name) {
    const auto path = recordingPath(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(session.audio.data()), 2 * kFrames * sizeof(float));
    // An earlier failure to open or write stays in the stream's state, so this one check covers
    // them all. The flush brings out errors that buffering would hold back.
    require(static_cast<bool>(file << session.description << std::flush), "writing " + name);
}

Session loadSession(const std::string& name) {
    std::ifstream file(recordingPath(name), std::ios::binary);
    Session session{"", silence(2 * kFrames)};
    file.read(reinterpret_cast<char*>(session.audio.data()), 2 * kFrames * sizeof(float));
    // Reading up to a null character takes the rest of the file, line breaks included. If the
    // samples were cut short, the stream has already failed and so does this.
    require(static_cast<bool>(std::getline(file, session.description, '\0')), "reading " + name);
    return session;
}

}  // namespace orv::test
