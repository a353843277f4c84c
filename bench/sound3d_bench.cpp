// Lumo and Kiva through the public interface: as created, and at their busiest.

#include "hosted_workload.h"

namespace orv::bench {
namespace {

constexpr double kAsCreatedTarget = 1.3;
constexpr double kAllBandsTarget = 1.8;

// `keyPrefix` starts every setting key of the product, and the values that choose a mode as well.
struct Product {
    const char* technology;
    const char* keyPrefix;
};

constexpr Product kLumo{"ORV Lumo Sound", "LMOSND-"};
constexpr Product kKiva{"ORV Kiva Sound", "KS3D-"};

/// Twelve bands a side, spread over the spectrum and different left and right.
std::vector<test::Setting> allBandsActive(const std::string& prefix) {
    std::vector<test::Setting> settings;
    for (const bool right : {false, true}) {
        for (int band = 0; band < 12; ++band) {
            const std::string key =
                prefix + (right ? "PEQ Right" : "PEQ Left") + " Band " + std::to_string(band);
            settings.push_back({key + " Enable", 1});
            // Squares spread the bands: 100, 400, 900 up to 14400 on the left and 110 up to 15840
            // on the right, all below half the sample rate of 48000.
            settings.push_back({key + " Frequency", (right ? 110 : 100) * (band + 1) * (band + 1)});
            // The sign alternates from band to band, so no band has zero gain and neighbours pull
            // in opposite directions.
            settings.push_back({key + " Gain", band % 2 == 0 ? 30 : -30});
        }
    }
    return settings;
}

Case asCreated(Product product) {
    // With no settings passed, the technology runs on its defaults.
    return {std::string(product.technology) + ": as created",
            [=] { return throughProcess(product.technology, {}); }, kBiquadYardstick, kAsCreatedTarget};
}

Case withAllBands(Product product, const std::string& mainTech, const std::string& widening = {}) {
    const std::string prefix = product.keyPrefix;
    std::vector<test::Setting> settings = allBandsActive(prefix);
    // The value carries the prefix too: `LMOSND-Main Tech` is set to `LMOSND-ZAPHDX`.
    settings.push_back({prefix + "Main Tech", prefix + mainTech});
    if (!widening.empty()) settings.push_back({prefix + "ZAPHDX Enhance Mode", prefix + widening});
    // The reporter files results by case name, so the widening has to be part of it, or two ZAPHDX
    // cases of one product would merge.
    const std::string name = widening.empty() ? mainTech : mainTech + " " + widening;
    // The closure owns a copy of the settings, since it runs from `main`, long after this function
    // has returned.
    return {std::string(product.technology) + ": " + name + ", 24 bands",
            [=] { return throughProcess(product.technology, settings); }, kBiquadYardstick, kAllBandsTarget};
}

const Suite kSound3d{
    asCreated(kLumo),
    withAllBands(kLumo, "ZAPHDX"),
    withAllBands(kLumo, "ZAPHDX", "Spanna"),
    withAllBands(kLumo, "AMHD"),
    withAllBands(kLumo, "NV3D"),
    withAllBands(kLumo, "NVHP"),
    withAllBands(kLumo, "LRHD"),
    asCreated(kKiva),
    withAllBands(kKiva, "ZAPHDX"),
    withAllBands(kKiva, "AMHD"),
    withAllBands(kKiva, "NV3D"),
    withAllBands(kKiva, "NVHP"),
    withAllBands(kKiva, "LRHD"),
};

}  // namespace
}  // namespace orv::bench
