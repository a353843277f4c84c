// Builds a settings container for "ZEL VYN" from the head responses in a SOFA file. Room 0 is a stereo
// pair and room 1 a 7.1 layout, each at 44.1 and 48 kHz.

#include <mysofa.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "equaliser.h"
#include "zelcsPB.pb.h"

namespace {

constexpr std::array kSampleRates{44100, 48000};
constexpr int kTaps = 1024;  // As many as the headphone process uses.

// A centred sound comes from two speakers.
constexpr float kSpeakerGain = 0.5f;

// The responses are free of echoes. A little dark reverberation moves the sound out of the head.
constexpr int kReverbGain = 65536 / 5;
constexpr int kReverbCutHz = 2500;

struct Layout {
    const char* uuid;
    const char* name;
    unsigned channelMask;
    std::vector<float> azimuthsDegrees;  ///< In the order of the mask's bits; positive to the left.
};

const std::array kLayouts{
    Layout{"6f1d52c0-83b4-4e7a-9c25-0d6be1a47f20", "Stereo", 0x6, {30, -30}},
    // C, L, R, LFE, rear left, rear right, side left, side right
    Layout{"b94e07a3-5c18-4d62-a7f0-3e82c95d1b71", "7.1", 0x7a7, {0, 30, -30, 0, 145, -145, 90, -90}},
};

/// A measured head, resampled to one rate.
class Head {
public:
    Head(const std::string& path, int sampleRate) {
        int error = MYSOFA_OK;
        m_sofa.reset(mysofa_open(path.c_str(), static_cast<float>(sampleRate), &m_taps, &error));
        if (!m_sofa) {
            throw std::runtime_error("cannot read " + path + " as a SOFA file (error " +
                                     std::to_string(error) + ")");
        }
    }

    /// What the left and the right ear hear of a speaker at ear height.
    [[nodiscard]] std::array<Filter, 2> responses(float azimuthDegrees) const {
        std::array position{azimuthDegrees, 0.0f, m_sofa->lookup->radius_max};
        mysofa_s2c(position.data());
        Filter left(m_taps);
        Filter right(m_taps);
        float leftDelay = 0.0f;
        float rightDelay = 0.0f;
        mysofa_getfilter_float(m_sofa.get(), position[0], position[1], position[2], left.data(), right.data(),
                               &leftDelay, &rightDelay);
        return {finished(left, leftDelay), finished(right, rightDelay)};
    }

private:
    /// Some files keep the travel time to each ear apart from the response.
    static Filter finished(Filter response, float delayFrames) {
        const bool finite = std::ranges::all_of(response, [](float tap) { return std::isfinite(tap); });
        if (!finite || !(delayFrames >= 0.0f && delayFrames < kTaps)) {
            throw std::runtime_error("the SOFA file holds a response that cannot be used");
        }
        response.insert(response.begin(), std::lround(delayFrames), 0.0f);
        response.resize(kTaps);
        return response;
    }

    std::unique_ptr<MYSOFA_EASY, decltype(&mysofa_close)> m_sofa{nullptr, mysofa_close};
    int m_taps = 0;
};

std::vector<Filter> allRound(const Head& head) {
    std::vector<Filter> responses;
    for (int azimuthDegrees = 0; azimuthDegrees < 360; azimuthDegrees += 15) {
        for (const Filter& ear : head.responses(static_cast<float>(azimuthDegrees))) responses.push_back(ear);
    }
    return responses;
}

/// The power of two that brings the filter's peak closest to the top of 16 bits.
int exponentOf(const Filter& filter) {
    float peak = 0.0f;
    for (const float tap : filter) peak = std::max(peak, std::abs(tap));
    int peakExponent = 0;
    std::frexp(peak, &peakExponent);
    return 15 - peakExponent;
}

void fillTable(zel::pb::coef::CoefTable& table, const Head& head, const Equaliser& equalise,
               const Layout& layout) {
    std::vector<Filter> filters;
    for (const float azimuthDegrees : layout.azimuthsDegrees) {
        for (const Filter& ear : head.responses(azimuthDegrees)) filters.push_back(equalise(ear));
    }
    for (Filter& filter : filters) {
        for (float& tap : filter) tap *= kSpeakerGain;
        table.add_coeff_16(exponentOf(filter));
    }
    for (const Filter& filter : filters) {
        const int exponent = exponentOf(filter);
        for (const float tap : filter) {
            table.add_coeff_16(std::min(std::lround(std::ldexp(tap, exponent)), 32767L));
        }
    }
}

zel::pb::zcc::Zelcs makeContainer(const std::string& sofaPath) {
    zel::pb::zcc::Zelcs container;
    zel::pb::model::listeningModel& model = *container.add_model();
    for (const Layout& layout : kLayouts) {
        zel::pb::model::roomModel& room = *model.add_rooms();
        room.set_uuid(layout.uuid);
        room.set_name(layout.name);
        room.set_brirlength(kTaps);
        room.set_channelmask(layout.channelMask);
        room.set_numpairs(layout.azimuthsDegrees.size());
        room.set_reverbgain(kReverbGain);
        room.set_reverbcut(kReverbCutHz);
    }
    for (const int sampleRate : kSampleRates) {
        const Head head(sofaPath, sampleRate);
        const Equaliser equalise(allRound(head), sampleRate);
        for (int i = 0; i < model.rooms_size(); ++i) {
            zel::pb::coef::CoefTable& table = *model.mutable_rooms(i)->add_coefftables();
            table.set_samplerate(sampleRate);
            fillTable(table, head, equalise, kLayouts[i]);
        }
    }
    return container;
}

void save(const zel::pb::zcc::Zelcs& container, const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot create " + path);
    const bool serialised = container.SerializeToOstream(&file);
    file.close();
    if (serialised && file) return;

    if (std::filesystem::is_regular_file(path)) std::filesystem::remove(path);
    throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make_room HEAD.sofa ROOMS.zelcs\n", stderr);
        return 2;
    }
    try {
        save(makeContainer(argv[1]), argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_room: %s\n", error.what());
        return 1;
    }
}
