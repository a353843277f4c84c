// The technologies set up with their optional stages switched on: between them, the scenarios run
// every signal path that a host can reach.
#pragma once

#include <ostream>

#include "support/files.h"
#include "support/hosted.h"

namespace orv::test {

struct Scenario {
    std::string name;
    const char* technology;
    std::vector<Setting> settings;
    int channels = 2;

    [[nodiscard]] Hosted start(int sampleRate) const { return {technology, sampleRate, settings, channels}; }
    [[nodiscard]] std::vector<int> sampleRates() const;

    /// Music, with soft noise on any further channels.
    [[nodiscard]] Channels input(int frames, int sampleRate) const;

    friend std::ostream& operator<<(std::ostream& out, const Scenario& scenario) {
        return out << scenario.name;
    }
};

const std::vector<Scenario>& scenarios();

/// A container with a stereo room, a 7.1 room and a headphone EQ, each for both rates.
Bytes noiseContainer(std::uint32_t roomTaps);

}  // namespace orv::test
