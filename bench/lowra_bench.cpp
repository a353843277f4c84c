/*
 * Times one technology in its stereo and mono modes through the public interface, each meant to
 * stay within 0.6 of the scalar biquads' time.
 */
#include "hosted_workload.h"

namespace orv::bench {
namespace {

Workload lowra(const char* mode) {
    return throughProcess("ORV Lowra HDX", {{"LRHDX-Process Enable", 1}, {"LRHDX-Mode", mode}});
}

const Suite kSuite{
    {"ORV Lowra HDX, stereo", [] { return lowra("LRHDX-Stereo"); }, kBiquadYardstick, 0.6},
    {"ORV Lowra HDX, mono", [] { return lowra("LRHDX-Mono"); }, kBiquadYardstick, 0.6},
};

}  // namespace
}  // namespace orv::bench
