/*
 * Loads the DLL as a Windows host would and checks what is particular to it: exports by name and
 * ordinal, text sent to the debugger, and unloading. It then replays the sessions that the Linux
 * test recorded and compares them, so ORVTECH_RECORDING must name a folder with those files. The
 * loadLibrary at the end is the Windows definition that the shared session code and tests rely on.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "session.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr const char* kDllName = "orvtech32.dll";

template <class Function>
Function exported(HMODULE module, const char* name, int ordinal) {
    const FARPROC byName = GetProcAddress(module, name);
    // A host may import by number instead of by name, so both have to lead to the same address.
    if (!byName || byName != GetProcAddress(module, MAKEINTRESOURCEA(ordinal))) {
        throw std::runtime_error(std::string(name) + " is not exported at its ordinal");
    }
    return reinterpret_cast<Function>(reinterpret_cast<void*>(byName));
}

// Global because a vectored handler is given no argument of the caller's.
std::string g_debuggerOutput;

/// Windows delivers debugger output as an exception that carries the text, narrowed if it was wide.
LONG CALLBACK collectDebuggerOutput(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
        // For this exception, element 0 is the length of the text and element 1 its address.
        g_debuggerOutput += reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    }
    // Passing the exception on leaves its normal handling in place, for debugger output as for any
    // other exception.
    return EXCEPTION_CONTINUE_SEARCH;
}

TEST(Dll, WritesToTheDebuggerAndLeavesTheProcessWhenUnloaded) {
    void* const handler = AddVectoredExceptionHandler(TRUE, collectDebuggerOutput);
    // Each temporary library is released at the end of its statement, so the DLL is loaded and
    // unloaded once per scenario and no handle is left for the last check.
    for (const Scenario& scenario : scenarios()) runSession(loadLibrary(), scenario, 48000);
    RemoveVectoredExceptionHandler(handler);

    for (const char* line : {" | ORVAPOUtils::PrintVersionBanner |   ZEL VYN ",
                             " | ORVTech_KivaSnd::Process | nFrames=256, status = 1"}) {
        EXPECT_NE(g_debuggerOutput.find(line), std::string::npos) << line;
    }
    // GetModuleHandleA takes no reference of its own. It returns null only once the DLL has left
    // the process.
    EXPECT_EQ(GetModuleHandleA(kDllName), nullptr);
}

TEST(Dll, AgreesWithTheLinuxBuild) {
    // The arithmetic is the same. Only sines, powers and logarithms come from different libraries,
    // and may round a coefficient the other way.
    constexpr double kRequiredDb = 100.0;
    int sessions = 0, identical = 0;
    double largest = 0.0;
    forEachSession(loadLibrary(), [&](const std::string& name, const Session& session) {
        const Session recorded = loadSession(name);
        // The text must match exactly, scale bits included, while the samples need only agree to
        // 100 dB, a ratio of 100000 to 1 in amplitude.
        EXPECT_EQ(session.description, recorded.description) << name;
        EXPECT_GT(agreementDb(session.audio, recorded.audio), kRequiredDb) << name;
        largest = std::max(largest, largestDifference(session.audio, recorded.audio));
        // Adds 1 when all samples are equal. The count is printed for information and decides
        // nothing.
        identical += session.audio == recorded.audio;
        ++sessions;
    });
    std::printf("%d of %d sessions give the Linux build's samples exactly; largest difference %g\n",
                identical, sessions, largest);
}

}  // namespace

LoadedLibrary loadLibrary() {
    const HMODULE module = LoadLibraryA(kDllName);
    if (!module) throw std::runtime_error("the DLL does not load");
    // The handle comes first and so frees the DLL if a later export throws. The numbers 1 to 3 are
    // the ordinals that hosts may link against and must stay with their names.
    return {
        std::shared_ptr<void>(module, FreeLibrary),
        exported<decltype(LoadedLibrary::create)>(module, "ORVTechCreateProcess", 1),
        exported<decltype(LoadedLibrary::destroy)>(module, "ORVTechDestroyProcess", 2),
        exported<decltype(LoadedLibrary::enumerate)>(module, "ORVTechEnumProcesses", 3),
    };
}

}  // namespace orv::test
