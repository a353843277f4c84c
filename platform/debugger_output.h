// The debugger output of the host process.
//
// On Windows this is OutputDebugString. Elsewhere lines go to standard error when the environment
// variable ORVTECH_DEBUG was set as the library loaded, and are dropped otherwise.
#pragma once

namespace orv {

/// Writes the text as it stands, from any thread and without allocating. No line end is added.
void writeDebuggerOutput(const char* text) noexcept;
void writeDebuggerOutput(const wchar_t* text) noexcept;

/// Receives the output in the debugger's place.
class DebuggerListener {
public:
    virtual void onText(const char* text) = 0;
    virtual void onText(const wchar_t* text) = 0;

protected:
    ~DebuggerListener() = default;
};

/// Diverts all output to the listener, or back to the debugger for null. Returns the previous one.
DebuggerListener* setDebuggerListener(DebuggerListener* listener) noexcept;

}  // namespace orv
