// A host's calls through IORVDSP, behind a C interface and free of any runtime library, so that
// they can be compiled with another C++ ABI than the library's.
#pragma once

#include <orvtech/orvtech.h>

extern "C" {

/// Calls every operation that needs no set-up. Returns null, or the name of one that answered wrongly.
const char* hostCheckSlots(IORVDSP* process, IORVDSP* twin, const char* name);

void hostVersions(IORVDSP* process, uint32_t* tech, uint32_t* lib);
int32_t hostBlockSize(IORVDSP* process);
int32_t hostControls(IORVDSP* process, const HostControlDescriptor** out);
bool hostInit(IORVDSP* process, int32_t channels, int32_t sampleRate);

/// Sets the text unless it is null, and otherwise the number.
bool hostSet(IORVDSP* process, const char* key, int32_t number, const char* text);

/// Reads whichever of the two the control has.
bool hostGet(IORVDSP* process, const char* key, int32_t* number, const char** item);

bool hostProcess(IORVDSP* process, ChannelNode* channels, int32_t frames);
void hostDestroy(IORVDSP* process);

}  // extern "C"
