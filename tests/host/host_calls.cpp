/*
 * Forwards plain functions to the virtual calls of an IORVDSP that the caller has created and
 * gives up with hostDestroy. Most are a single call. The few with logic of their own check the
 * answers of the simple operations or choose between the number and the text form of a control.
 */
#include "host_calls.h"

const char* hostCheckSlots(IORVDSP* process, IORVDSP* twin, const char* name) {
    const char* answer = process->GetName();
    // Compared by hand, as strcmp would need a runtime library. The loop runs until both strings
    // end together, so an answer that is only a prefix differs at its terminator and neither
    // string is read past its end.
    for (int i = 0; name[i] || answer[i]; ++i) {
        if (name[i] != answer[i]) return "GetName";
    }
    if (process->GetReservedInfo() != 0) return "GetReservedInfo";
    if (process->Reserved7(7) != 0) return "Reserved7";
    if (process->Reserved12(1, 2)) return "Reserved12";
    if (process->Reserved13(1, 3) != 0) return "Reserved13";
    return process->CopyStateFrom(twin) ? nullptr : "CopyStateFrom";
}

void hostVersions(IORVDSP* process, uint32_t* tech, uint32_t* lib) {
    *tech = process->GetTechVersion();
    *lib = process->GetLibVersion();
}

int32_t hostBlockSize(IORVDSP* process) { return process->GetBlockSize(); }

int32_t hostControls(IORVDSP* process, const HostControlDescriptor** out) {
    return process->GetControls(out);
}

bool hostInit(IORVDSP* process, int32_t channels, int32_t sampleRate) {
    return process->Init(channels, sampleRate);
}

bool hostSet(IORVDSP* process, const char* key, int32_t number, const char* text) {
    return text ? process->SetControlString(key, text) : process->SetControlInt(key, number);
}

// The text is asked for only when the control does not answer as a number.
bool hostGet(IORVDSP* process, const char* key, int32_t* number, const char** item) {
    return process->GetControlInt(key, number) || process->GetControlString(key, item);
}

bool hostProcess(IORVDSP* process, ChannelNode* channels, int32_t frames) {
    // The same list serves as input and output, so the caller's samples are overwritten by the
    // result.
    return process->Process(channels, channels, frames, 0);
}

void hostDestroy(IORVDSP* process) { process->Destroy(); }
