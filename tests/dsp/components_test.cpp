// What holds for every component alike: its creation, its version and its answer before a rate init.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "orv_ks3d/ks3d.h"
#include "orv_lmosnd3d/lmosnd3d.h"
#include "orv_lrhdx/lrhdx.h"
#include "orv_nv3d/nv3d.h"
#include "orv_nvhp/nvhp.h"
#include "orv_zaphdx/zaphdx.h"
#include "support/dsp_rig.h"

namespace orv::test {
namespace {

/// A create function with its own arguments bound and its object's type put out of sight.
using Create = std::function<DspStatus(void** out, void* workspace, DspAllocator allocator, void* user)>;

// Lets create functions of different object types share one map. Parameters comes from the
// function's signature and Arguments from the call, so an argument only has to convert to its
// parameter, as the nullptr for zaphdx does. Arguments are kept by value, so whatever a pointer
// among them refers to must outlive the result.
template <class T, class... Parameters, class... Arguments>
Create erased(DspStatus (*create)(T**, void*, DspAllocator, void*, Parameters...), Arguments... arguments) {
    return [=](void** out, void* workspace, DspAllocator allocator, void* user) {
        // A void** cannot stand in for a T**, hence the typed local. It starts as null, so a
        // create that fails without writing it hands back null.
        T* object = nullptr;
        const DspStatus status = create(&object, workspace, allocator, user, arguments...);
        *out = object;
        return status;
    };
}

std::map<std::string, Create> createFunctions() {
    // Static because the aeq entry keeps the address of these sizes and is called after this
    // function has returned.
    static constexpr AeqSizes kAeqSizes{24, 256};
    return {
        {"aeq", erased(orv_aeq_create, &kAeqSizes)},
        {"basstreble", erased(orv_basstreble_create)},
        {"geq 10", erased(orv_geq_create10Band)},
        {"geq 5", erased(orv_geq_create5Band)},
        {"hardlimiter", erased(orv_hardlimiter_create)},
        {"lrhd", erased(orv_lrhd_create)},
        {"lvlhd", erased(orv_lvlhd_create)},
        {"mvol", erased(orv_mvol_create)},
        {"nv3d", erased(orv_nv3d_create)},
        {"nvdecoder", erased(orv_nvdecoder_create)},
        {"nvhp", erased(orv_nvhp_create)},
        {"orbit360", erased(orv_orbit360_create)},
        {"orv3d", erased(orv_orv3d_create)},
        {"spanna", erased(orv_spanna_create)},
        {"vcro", erased(orv_vcro_create)},
        {"zaphdx", erased(orv_zaphdx_create, nullptr)},
    };
}

// A first creation on an ample heap counts the blocks a component asks for. It is then created
// again with every smaller supply: one that takes 3 blocks meets heaps of 0, 1 and 2, so each of
// its requests is once the first to fail.
TEST(Components, ReportEveryBlockThatTheyDoNotGet) {
    for (const auto& [name, create] : createFunctions()) {
        void* object = nullptr;
        TestHeap ample;
        ASSERT_EQ(create(&object, nullptr, TestHeap::allocate, &ample), kDspOk) << name;
        for (int blocks = 0; blocks < ample.blockCount(); ++blocks) {
            TestHeap scarce(blocks);
            EXPECT_EQ(create(&object, nullptr, TestHeap::allocate, &scarce), kDspNoMemory)
                << name << " " << blocks;
        }
    }
}

// The first creation adds up the bytes requested. The second gets that many in one workspace,
// along with a heap that has no blocks to give, so a request that still went to the heap would
// fail.
TEST(Components, FitAWorkspaceAsLargeAsTheirRequestsAndThenAskForNothing) {
    for (const auto& [name, create] : createFunctions()) {
        void* object = nullptr;
        TestHeap heap;
        ASSERT_EQ(create(&object, nullptr, TestHeap::allocate, &heap), kDspOk) << name;

        constexpr std::byte kUntouched{0xa5};
        constexpr std::size_t kGuardBytes = 64;
        // The byte in front lets the workspace start at &memory[1], off any alignment the vector's
        // storage has, so the room for aligning must be part of the requested bytes. The pattern
        // in the last 64 bytes reveals a write past the end.
        std::vector<std::byte> memory(1 + heap.requestedBytes() + kGuardBytes, kUntouched);
        TestHeap empty(0);
        EXPECT_EQ(create(&object, &memory[1], TestHeap::allocate, &empty), kDspOk) << name;
        EXPECT_EQ(object, alignUp(&memory[1])) << name;
        EXPECT_EQ(std::count(memory.end() - kGuardBytes, memory.end(), kUntouched), kGuardBytes) << name;
    }
}

TEST(Components, LeaveTheSoundAloneAndSaySoUntilTheyHaveARate) {
    // The zaphdx call takes no frame count, so the shared buffer has the length of its block.
    constexpr int kFrames = kZaphdxBlockFrames;
    const StereoSignal input = music(kFrames);
    StereoSignal sound = input;
    const StereoIo io = ioOf(sound);
    std::vector<std::byte> memory(chain3dScratchBytes(kFrames));
    void* scratch = memory.data();
    TestHeap heap;

    // The calls run in order while the array is built, all in place on the same buffer, so the one
    // comparison at the end covers them all.
    const std::pair<const char*, DspStatus> answers[] = {
        {"basstreble", orv_basstreble_process(heap.create(orv_basstreble_create), &io, kFrames)},
        {"geq 10", geqProcessStereo(heap.create(orv_geq_create10Band), heap.create(orv_geq_create10Band), &io,
                                    kFrames, scratch)},
        {"geq 5", geqProcessStereo(heap.create(orv_geq_create5Band), heap.create(orv_geq_create5Band), &io,
                                   kFrames, scratch)},
        {"orv3d", orv_orv3d_process(heap.create(orv_orv3d_create), &io, &io, kFrames, scratch)},
        {"spanna", orv_spanna_process(heap.create(orv_spanna_create), &io, scratch)},
        {"vcro", orv_vcro_process(heap.create(orv_vcro_create), &io, &io, kFrames, scratch)},
        {"zaphdx", orv_zaphdx_process(heap.create(orv_zaphdx_create, nullptr), &io, scratch)},
    };
    for (const auto& [name, status] : answers) EXPECT_EQ(status, kDspUnsupported) << name;
    EXPECT_EQ(sound, input);
}

/// A technology with a bass enhancer of its own: its creation, its rate init at 48 kHz and its call that
/// sets the enhancer's sizes.
struct EnhancerOwner {
    const char* name;
    // Besides returning the enhancer, create stores the new object in a local pointer of the test
    // that init and setSizes use, so it has to run before them.
    std::function<LrhdObject*(TestHeap&)> create;
    std::function<void()> init;
    std::function<DspStatus(std::int32_t audio, std::int32_t analysis)> setSizes;
};

// The sizes are judged one by one but remembered as a pair. With audio 12 and analysis
// kLrhdSize200Hz the call answers kDspOutOfRange, leaves the audio filters in place and still
// moves the analysis filters; the next rate init puts both back to the sizes from before the call.
TEST(Components, AnAcceptedBassSizeMovesItsFiltersButTheNextRateTakesOnlyAnAcceptedPair) {
    NvhpObject* nvhp = nullptr;
    Nv3dObject* nv3d = nullptr;
    ZaphdxObject* zap = nullptr;
    const EnhancerOwner owners[] = {
        {"nvhp", [&](TestHeap& heap) { return (nvhp = heap.create(orv_nvhp_create))->lrhd; },
         [&] { orv_nvhp_init48k(nvhp); },
         [&](std::int32_t audio, std::int32_t analysis) {
             return orv_nvhp_setLrhdSpeakerSizes(nvhp, audio, analysis);
         }},
        {"nv3d", [&](TestHeap& heap) { return (nv3d = heap.create(orv_nv3d_create))->core->lrhd; },
         [&] { orv_nv3d_init48k(nv3d); },
         [&](std::int32_t audio, std::int32_t analysis) {
             return orv_nv3d_setLrhdSpeakerSizes(nv3d, audio, analysis);
         }},
        {"zaphdx", [&](TestHeap& heap) { return (zap = heap.create(orv_zaphdx_create, nullptr))->bass; },
         [&] { orv_zaphdx_init48k(zap, nullptr); },
         [&](std::int32_t audio, std::int32_t analysis) {
             return orv_zaphdx_setLrhdSpeakerSizes(zap, audio, analysis);
         }},
    };
    struct Case {
        std::int32_t audio, analysis;
        bool audioTaken, analysisTaken;
    };
    constexpr Case kCases[]{
        {kLrhdSize250Hz, kLrhdSize200Hz, true, true},
        {12, kLrhdSize200Hz, false, true},
        {kLrhdSize250Hz, 10, true, false},
        {-1, 12, false, false},
        {kLrhdSizeCustom, kLrhdSize40Hz, true, true},
    };
    for (const auto& [name, create, init, setSizes] : owners) {
        for (const auto& [audio, analysis, audioTaken, analysisTaken] : kCases) {
            SCOPED_TRACE(testing::Message() << name << " " << audio << ", " << analysis);
            TestHeap heap;
            const LrhdObject& bass = *create(heap);
            init();
            // Gives the address of a size's filters, since the checks compare pointers and not
            // coefficients. The custom size has its own set outside sizeTable.
            const auto filters = [&](std::int32_t size) {
                return size == kLrhdSizeCustom ? &bass.custom : &bass.sizeTable[size];
            };
            const std::int32_t oldAudio = bass.audioSize, oldAnalysis = bass.analysisSize;
            const bool kept = audioTaken && analysisTaken;
            EXPECT_EQ(setSizes(audio, analysis), kept ? kDspOk : kDspOutOfRange);
            EXPECT_EQ(bass.audioFilters, filters(audioTaken ? audio : oldAudio));
            EXPECT_EQ(bass.analysisFilters, filters(analysisTaken ? analysis : oldAnalysis));

            init();
            EXPECT_EQ(bass.audioFilters, filters(kept ? audio : oldAudio));
            EXPECT_EQ(bass.analysisFilters, filters(kept ? analysis : oldAnalysis));
        }
    }
}

TEST(Components, ManifestsRunFromTheCommonLibraryToTheirOwnAndAgreeOnEveryGetter) {
    const std::pair<const char*, const LibVersionEntry*> manifests[] = {
        {"orv_geq", orv_geq_manifest},       {"orv_hardlimiter", orv_hardlimiter_manifest},
        {"orv_ks3d", orv_ks3d_manifest},     {"orv_lmosnd3d", orv_lmosnd3d_manifest},
        {"orv_lrhd", orv_lrhd_manifest},     {"orv_lrhdx", orv_lrhdx_manifest},
        {"orv_lvlhd", orv_lvlhd_manifest},   {"orv_nvhp", orv_nvhp_manifest},
        {"orv_spanna", orv_spanna_manifest}, {"orv_zaphdx", orv_zaphdx_manifest},
    };
    std::map<std::string, VersionGetter> getters;
    for (auto [owner, entry] : manifests) {
        EXPECT_STREQ(entry->name, "orv_common");
        for (; entry->name; ++entry) {
            // emplace keeps the getter already stored under a name, so a library listed in several
            // manifests must have the same function in all of them.
            EXPECT_EQ(getters.emplace(entry->name, entry->getVersion).first->second, entry->getVersion)
                << entry->name;
            EXPECT_GT(entry->getVersion(0), 0) << entry->name;
        }
        // The walk stops on the entry with a null name, so the one before it is the last library
        // in the list.
        EXPECT_STREQ(entry[-1].name, owner);
    }
}

}  // namespace
}  // namespace orv::test
