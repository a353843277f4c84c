/*
 * Both public overloads go through one template, which calls the installed listener if there is
 * one and otherwise the system writer for that character type. Writers and setDebuggerListener
 * share just one atomic pointer, so no lock is taken here.
 */
#include "debugger_output.h"

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <cstdlib>
#endif

namespace orv {
namespace {

std::atomic<DebuggerListener*> g_listener{nullptr};

#ifdef _WIN32

void writeToSystem(const char* text) { OutputDebugStringA(text); }
void writeToSystem(const wchar_t* text) { OutputDebugStringW(text); }

#else

// Read once, when static objects are initialised, so a later change of the environment has no
// effect. An empty value counts as set.
const bool g_wanted = std::getenv("ORVTECH_DEBUG") != nullptr;

void writeToSystem(const char* text) {
    if (g_wanted) std::fputs(text, stderr);
}

void writeToSystem(const wchar_t* text) {
    if (g_wanted) std::fprintf(stderr, "%ls", text);
}

#endif

template <class Char>
void deliver(const Char* text) {
    // One load serves both the test and the call, so a swap in between cannot turn the pointer
    // null.
    if (DebuggerListener* listener = g_listener.load(std::memory_order_acquire)) {
        listener->onText(text);
    } else {
        writeToSystem(text);
    }
}

}  // namespace

void writeDebuggerOutput(const char* text) noexcept { deliver(text); }
void writeDebuggerOutput(const wchar_t* text) noexcept { deliver(text); }

DebuggerListener* setDebuggerListener(DebuggerListener* listener) noexcept {
    // Does not wait for a call already under way on the old listener, which therefore has to
    // outlive it.
    return g_listener.exchange(listener, std::memory_order_acq_rel);
}

}  // namespace orv
