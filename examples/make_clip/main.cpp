// Writes the demo's two clips: a stereo groove, and a 7.1 clip in which a sound walks round the listener.

#include <sndfile.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Eight seconds at this rate make 384000 frames per clip.
constexpr int kSampleRate = 48000;
constexpr int kSeconds = 8;
constexpr double kPi = std::numbers::pi;

double tone(double frequencyHz, double seconds) { return std::sin(2.0 * kPi * frequencyHz * seconds); }

// The generator starts from its default seed, so a build writes the same noise on every run. Each
// call draws a new value, which makes the two cymbal channels in `groove` differ.
double hiss() {
    static std::minstd_rand generator;
    return std::uniform_real_distribution(-1.0, 1.0)(generator);
}

/// An envelope that is struck once a period and has died away by the next.
double strike(double seconds, double period, double decayPerSecond) {
    const double since = std::fmod(seconds, period);
    // The factor 500 makes the attack last 2 ms. The same ramp, run backwards over the last 2 ms
    // of the period, brings the level to zero so that the next strike starts without a click.
    return std::fmin(1.0, 500.0 * std::fmin(since, period - since)) * std::exp(-decayPerSecond * since);
}

// The period of 0.25 s matches the step length in `groove`, so every note gets its own strike.
double pluck(double frequencyHz, double seconds) {
    double sum = 0.0;
    for (int harmonic = 1; harmonic <= 6; ++harmonic) sum += tone(harmonic * frequencyHz, seconds) / harmonic;
    return sum * strike(seconds, 0.25, 10.0);
}

std::array<double, 2> groove(double t) {
    constexpr std::array kRootsHz{55.0, 43.65, 65.41, 49.0};
    constexpr std::array kArpeggio{4.0, 6.0, 8.0, 9.0};
    // The root changes every 2 s and the step every 0.25 s. At t = 2.3 the root is 43.65 Hz and
    // the step 9 % 4 = 1, so the melody plays 6 x 43.65 = 261.9 Hz.
    const double rootHz = kRootsHz[static_cast<int>(t / 2.0) % 4];
    const int step = static_cast<int>(t / 0.25) % 4;

    const double kick = 0.3 * strike(t, 0.5, 16.0) * tone(58.0, std::fmod(t, 0.5));
    const double bass = 0.15 * strike(t, 0.5, 2.5) * (tone(rootHz, t) + 0.3 * tone(2.0 * rootHz, t));
    const double melody = 0.1 * pluck(kArpeggio[step] * rootHz, t);
    // Shifting the time by half a period puts the cymbal midway between two kicks.
    const double cymbal = 0.07 * strike(t + 0.25, 0.5, 35.0);
    const double pan = step % 2 == 0 ? 0.2 : 0.8;
    return {kick + bass + (1.0 - pan) * melody + cymbal * hiss(),
            kick + bass + pan * melody + cymbal * hiss()};
}

std::array<double, 8> walk(double t) {
    // Clockwise from the centre, as WAV channels: C, R, side R, back R, back L, side L, L.
    constexpr std::array kCircle{2, 1, 7, 5, 4, 6, 0};
    // Seven legs share the 8 s, about 1.14 s each. `t` must stay below `kSeconds`, or `from` would
    // pass the end of the circle.
    const double position = t / kSeconds * kCircle.size();
    const auto from = static_cast<std::size_t>(position);
    const double angle = (position - std::floor(position)) * kPi / 2.0;
    const double sound = 0.15 * pluck(330.0, t) + 0.2 * strike(t, 0.25, 40.0) * hiss();

    std::array<double, 8> frame{};
    // Cosine and sine keep the summed power constant: halfway between two speakers each gets
    // 0.707. The last leg wraps from L to C, and channel 3, the LFE, stays silent.
    frame[kCircle[from]] = sound * std::cos(angle);
    frame[kCircle[(from + 1) % kCircle.size()]] = sound * std::sin(angle);
    return frame;
}

template <std::size_t Channels>
bool writeClip(const char* path, std::array<double, Channels> (*frameAt)(double)) {
    std::vector<double> samples;
    for (int i = 0; i < kSeconds * kSampleRate; ++i) {
        for (const double sample : frameAt(static_cast<double>(i) / kSampleRate)) samples.push_back(sample);
    }
    SF_INFO info{0, kSampleRate, Channels, SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 0, 0};
    SNDFILE* file = sf_open(path, SFM_WRITE, &info);
    // The library counts single samples here, not frames: 768000 for the stereo clip.
    const bool written =
        file && sf_write_double(file, samples.data(), std::ssize(samples)) == std::ssize(samples);
    // The message has to be fetched before the file is closed; for a null file the library reports
    // why opening failed.
    if (!written) std::fprintf(stderr, "make_clip: cannot write %s: %s\n", path, sf_strerror(file));
    if (file) sf_close(file);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make_clip STEREO.wav SURROUND.wav\n", stderr);
        return 2;
    }
    // If the first clip fails, the second is not attempted.
    return writeClip(argv[1], groove) && writeClip(argv[2], walk) ? 0 : 1;
}
