// Keeps the log away from the system's debugger output in the Windows test programs. Wine under qemu
// crashes in OutputDebugString once a second thread has run, whatever the program. The host tests
// have one thread, and check the real output.

#include "debugger_output.h"

namespace {

struct QuietDebugger : orv::DebuggerListener {
    QuietDebugger() { orv::setDebuggerListener(this); }
    void onText(const char*) override {}
    void onText(const wchar_t*) override {}
} g_quietDebugger;

}  // namespace
