// Lumo and Kiva as a host holds them, with keys that leave out the technology's prefix.
#pragma once

#include <gtest/gtest.h>

#include "support/hosted.h"

namespace orv::test {

inline constexpr int kSound3DBlock = 256;
inline constexpr int kSound3DRates[]{32000, 44100, 48000};

struct Sound3DProductName {
    const char* technology;
    const char* prefix;

    bool operator==(const Sound3DProductName& other) const {
        return std::string_view(prefix) == other.prefix;
    }
};

inline constexpr Sound3DProductName kLumo{"ORV Lumo Sound", "LMOSND-"};
inline constexpr Sound3DProductName kKiva{"ORV Kiva Sound", "KS3D-"};

inline void PrintTo(const Sound3DProductName& product, std::ostream* out) {
    *out << (product == kLumo ? "Lumo" : "Kiva");
}

class Speaker {
public:
    explicit Speaker(const Sound3DProductName& product, const std::vector<Setting>& settings = {},
                     int sampleRate = 48000)
        : host(product.technology, sampleRate), m_prefix(product.prefix) {
        apply(settings);
    }

    bool set(Setting setting) {
        setting.key.insert(0, m_prefix);
        if (auto* item = std::get_if<std::string>(&setting.value)) item->insert(0, m_prefix);
        return host.set(setting);
    }

    void apply(const std::vector<Setting>& settings) {
        for (const Setting& setting : settings) EXPECT_TRUE(set(setting)) << setting.key;
    }

    [[nodiscard]] std::optional<int32_t> number(const std::string& key) const {
        return host.number(m_prefix + key);
    }
    [[nodiscard]] std::string item(const std::string& key) const {
        return host.item(m_prefix + key).value().substr(m_prefix.size());
    }
    [[nodiscard]] std::string name(const char* key) const { return key + m_prefix.size(); }

    StereoSignal play(const StereoSignal& signal) { return host.play(signal); }

    Hosted host;

private:
    std::string m_prefix;
};

}  // namespace orv::test
