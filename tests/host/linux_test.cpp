/*
 * Loads the shared library with dlopen and plays it as a Linux host would. The loadLibrary at the
 * end is the definition that the shared session code and tests rely on here. One test plays the
 * scenarios at their rates and, on request, records them for another system to compare with; the
 * other builds a room from measured ears and checks that direction survives.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "session.h"
#include "support/files.h"
#include "support/measure.h"

namespace orv::test {
namespace {

template <class Function>
Function exported(void* library, const char* name) {
    void* function = dlsym(library, name);
    if (!function) throw std::runtime_error(dlerror());
    return reinterpret_cast<Function>(function);
}

TEST(Session, EveryScenarioPlaysAtEveryRate) {
    forEachSession(loadLibrary(), [](const std::string& name, const Session& session) {
        EXPECT_TRUE(allFinite(session.audio)) << name;
        EXPECT_GT(rms(session.audio), 0.01) << name;
        // Recording is a side effect of a normal run, made only when the variable names a folder.
        if (std::getenv("ORVTECH_RECORDING")) saveSession(session, name);
    });
}

TEST(MeasuredRoom, SoundOnTheLeftIsEarlierAndLouderInTheLeftEar) {
    const TempFile rooms;
    // The paths are quoted for the shell, so that spaces in them do not split the command.
    const std::string command =
        "'" MAKE_ROOM_PATH "' /usr/share/libmysofa/MIT_KEMAR_normal_pinna.sofa '" + rooms.path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const LoadedLibrary library = loadLibrary();
    struct Case {
        int sampleRate, channels, speaker;
    };
    // Channel 0 of two, and channels 4 and 6 of eight, all have to be heard from the left.
    for (const auto [sampleRate, channels, speaker] :
         {Case{48000, 2, 0}, {44100, 2, 0}, {48000, 8, 4}, {44100, 8, 6}}) {
        SCOPED_TRACE(testing::Message()
                     << "speaker " << speaker << " of " << channels << " at " << sampleRate);
        IORVDSP* process = nullptr;
        library.create("ZEL VYN", &process);
        Hosted headphones(process);
        ASSERT_TRUE(headphones->Init(channels, sampleRate));
        headphones.apply({{"VYN-ZELCS File", rooms.path()},
                          {"VYN-Stereo Room Model Id", 0},
                          {"VYN-Multi-Ch Room Model Id", 1}});

        Channels input(channels, silence(4096));
        input[speaker] = impulse(4096, 0, 0.5f);
        const auto [left, right] = headphones.play(input);
        EXPECT_GT(toDb(rms(left) / rms(right)), 3.0);
        // Each onset is taken at 30% of that ear's own peak, so the difference in loudness does
        // not pass for a difference in time. The right ear must follow by more than 5 samples,
        // about 0.1 ms at 48000.
        EXPECT_LT(onset(left, 0.3 * peak(left)) + 5, onset(right, 0.3 * peak(right)));
    }
}

}  // namespace

LoadedLibrary loadLibrary() {
    // RTLD_NOW resolves all functions at once, so an undefined one fails here and not in the
    // middle of a test.
    void* library = dlopen(LIBRARY_PATH, RTLD_NOW);
    if (!library) throw std::runtime_error(dlerror());
    // Members are initialised in order, so the handle already owns the library if a later export
    // is missing and throws, and it is closed again.
    return {
        std::shared_ptr<void>(library, dlclose),
        exported<decltype(LoadedLibrary::create)>(library, "ORVTechCreateProcess"),
        exported<decltype(LoadedLibrary::destroy)>(library, "ORVTechDestroyProcess"),
        exported<decltype(LoadedLibrary::enumerate)>(library, "ORVTechEnumProcesses"),
    };
}

}  // namespace orv::test
