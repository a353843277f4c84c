// The three exports and the process interface, as a host on any system meets them.

#include <gtest/gtest.h>

#include "host_calls.h"
#include "session.h"
#include "support/measure.h"

namespace orv::test {
namespace {

// The callback has no state of its own, so the vector travels through the void pointer. Names are
// copied into strings and stay valid after the library is unloaded.
std::vector<std::string> namesIn(const LoadedLibrary& library) {
    struct Collector {
        static void ORVTECH_CALL add(const char* name, void* names) {
            static_cast<std::vector<std::string>*>(names)->emplace_back(name);
        }
    };
    std::vector<std::string> names;
    library.enumerate(Collector::add, &names);
    return names;
}

TEST(Library, EnumeratesItsTechnologiesInOrder) {
    EXPECT_EQ(namesIn(loadLibrary()),
              (std::vector<std::string>{"ORV Kiva Sound", "ZEL VYN", "ORV Lowra HDX", "ORV Lumo Sound"}));
}

TEST(Library, CreatesNothingForAWrongNameAndIgnoresNulls) {
    const LoadedLibrary library = loadLibrary();
    for (const char* name : {"orv lowra hdx", "ZEL VYN ", "ORV", "", static_cast<const char*>(nullptr)}) {
        // Starts as a non-null pointer that is never followed, so the null check below proves that
        // create cleared it.
        auto* process = reinterpret_cast<IORVDSP*>(&name);
        EXPECT_EQ(library.create(name, &process), 0);
        EXPECT_EQ(process, nullptr);
    }
    EXPECT_EQ(library.create("ZEL VYN", nullptr), 0);
    library.destroy(nullptr);
    library.enumerate(nullptr, nullptr);
}

TEST(Library, EveryOperationAnswersInItsOwnSlot) {
    const LoadedLibrary library = loadLibrary();
    for (const std::string& name : namesIn(library)) {
        IORVDSP *process = nullptr, *twin = nullptr;
        // Asserted rather than expected, because hostCheckSlots calls straight through both
        // pointers.
        ASSERT_EQ(library.create(name.c_str(), &process), 1);
        ASSERT_EQ(library.create(name.c_str(), &twin), 1);
        EXPECT_STREQ(hostCheckSlots(process, twin, name.c_str()), nullptr) << name;
        // One object goes through its own Destroy and the other through the export, so both ways
        // of release are exercised, each object once.
        hostDestroy(process);
        library.destroy(twin);
    }
}

TEST(Library, SoundsTheSameAfterBeingUnloadedAndLoadedAgain) {
    std::vector<Signal> rounds[2];
    for (auto& round : rounds) {
        // Belongs to this round alone, so the library is unloaded at the end of the body and
        // loaded afresh for the second round. Another handle kept alive elsewhere would keep its
        // state and make the comparison pointless.
        const LoadedLibrary library = loadLibrary();
        for (const Scenario& scenario : scenarios()) {
            round.push_back(runSession(library, scenario, 48000).audio);
            // Without this, two silent rounds would also count as equal.
            EXPECT_GT(rms(round.back()), 0.01) << scenario.name;
        }
    }
    EXPECT_TRUE(rounds[0] == rounds[1]);
}

}  // namespace
}  // namespace orv::test
