// Takes the colour out of a measured head.
//
// A measurement holds the ear canal's resonance and the roll-off of the loudspeaker that was used. A
// listener brings an ear canal of their own, so whatever is common to all directions is divided out.
// Every response gets the same filter, which leaves the differences between the ears as they are.
#pragma once

#include <complex>
#include <vector>

using Filter = std::vector<float>;

class Equaliser {
public:
    /// Responses from all round the head, which all have the length of those to come.
    Equaliser(const std::vector<Filter>& responses, int sampleRate);

    /// Averaged over all directions, the results are flat at unit gain.
    [[nodiscard]] Filter operator()(const Filter& response) const;

private:
    std::vector<std::complex<double>> m_spectrum;
};
