// orvtech: real-time audio effects. This header is all that a host needs.
//
// The library offers four technologies. A host creates a *process* of one by name and then calls:
//
//   1. Init, with the channel count and sample rate;
//   2. SetControlInt and SetControlString for its settings. Init puts some of them back, so settings
//      come after it, every time;
//   3. Process for each block, with further control changes between blocks;
//   4. ORVTechDestroyProcess.
//
//   technology         sample rates           frames per Process   channels
//   "ORV Kiva Sound"   32000, 44100, 48000    exactly 256          ids 0 and 1
//   "ORV Lumo Sound"   32000, 44100, 48000    exactly 256          ids 0 and 1
//   "ORV Lowra HDX"    32000, 44100, 48000    exactly 256          ids 0 and 1
//   "ZEL VYN"          44100, 48000           any number           2, 5, 6 or 8 in; ids 0 and 1 out
//
// Latency, the frames by which the output follows the input, at each of these rates:
//
//   "ORV Kiva Sound"   40 plus "KS3D-Hard Limiter Delay Length" (60 to 240): 190 at first
//   "ORV Lumo Sound"   190
//   "ORV Lowra HDX"    40
//   "ZEL VYN"          544 while its limiter is on, as it is at first; 512 with "VYN-Limiter" at 0
//
// The main technology NV3D ("...-Main Tech") adds 2 ms to Kiva and Lumo: 64, 88 and 96 frames at
// 32000, 44100 and 48000. A process whose "...-Process Enable" is 0 keeps its latency, less those 2 ms.
//
// "ZEL VYN" is silent until it has a room, and a room is chosen for the rate and channel count in
// force. Its order is: Init, "VYN-ZELCS File", the room ("VYN-Stereo Room Model Id" for two
// channels, "VYN-Multi-Ch Room Model Id" for more), then the other controls. Selecting a room or a
// headphone EQ reads the file, so do it away from the audio thread. The file's path is one setting
// for the whole library, shared by all its processes. Unless six or eight channels are being remapped,
// as they are by default, its output list needs every id of the input, though only two are written.
//
// Threads. The library starts none. Every operation may be called from any thread, and separate
// processes may run on separate threads. Calls on one speaker process must not overlap. Calls on one
// "ZEL VYN" process may: they take turns on its lock, and one that has waited a second fails without
// running. Never destroy a process while another call on it is under way.
//
// Each operation says what it may do that a real-time thread must not:
//
//   [real time]    allocates nothing, takes no lock and opens no file: the thread that calls Process
//                  may call it between blocks.
//   [allocates]    may call the heap.
//   [waits]        may wait for another thread.
//   [reads files]  may open and read a file.
//
// Ownership. The host owns a process from creation until it destroys it, which it does before it
// unloads the library. Every pointer that a process returns belongs to that process and stays valid
// as long as it lives. The library keeps no pointer that the host passes in.
//
// Failures are return values; no exception leaves the library. A call that is given a null key,
// name or result pointer fails, and so does one that runs out of memory.
#pragma once

#include <stdint.h>

#ifdef _WIN32
#define ORVTECH_CALL __stdcall
#define ORVTECH_EXPORT
#else
#define ORVTECH_CALL
#define ORVTECH_EXPORT __attribute__((visibility("default")))
#endif

/// How the integer that a host exchanges relates to the control's value.
enum HostControlKind : int32_t {
    ControlKindInt = 0,         ///< The value itself.
    ControlKindEnum = 1,        ///< One of `itemKeys`, exchanged as text.
    ControlKindPercent = 2,     ///< The value times 100.
    ControlKindDecibelInt = 3,  ///< The value itself, which is a level.
    ControlKindFraction = 4,    ///< The value times `scale`: -35 with scale 10 is -3.5.
};

struct HostControlDescriptor {
    const char* key;
    int32_t min;           ///< In host units; 0 for an enumeration.
    int32_t max;           ///< In host units; 1 for an enumeration.
    int32_t defaultValue;  ///< A suggestion, not always the start value. Enumeration: an item's position.
    int32_t itemCount;     ///< 0 unless the control is an enumeration.
    const char* const* itemKeys;  ///< Null unless the control is an enumeration.
    HostControlKind kind;
    float scale;  ///< Host integer = value * scale.
};

/// One channel of a block. A list is given by its head and ends at a null `next` or back at the head.
struct ChannelNode {
    float* buffer;      ///< The block's samples of this channel, full scale being 1.
    int32_t channelId;  ///< 0 left, 1 right, 2 centre, 3 LFE, 4 and 5 back or surround, 6 and 7 side.
    ChannelNode* next;
};

/// A process. Its seventeen operations are laid out alike by every compiler, which is why the first
/// is an ordinary function: compilers disagree about the size of a virtual destructor.
class IORVDSP {
public:
    /// Frees the process. This is what ORVTechDestroyProcess calls.
    /// [allocates] "ZEL VYN": [waits].
    virtual void Destroy() = 0;

    /// The technology's name; the text lives as long as the library. [real time]
    virtual const char* GetName() = 0;

    /// Four version numbers, one per byte, the major one highest; 0 where there is none. [real time]
    virtual uint32_t GetTechVersion() = 0;
    virtual uint32_t GetLibVersion() = 0;

    /// Frames per block: required by the speaker technologies, merely the cheapest for "ZEL VYN".
    /// [real time]
    virtual int32_t GetBlockSize() = 0;

    /// Always 0. [real time]
    virtual int32_t GetReservedInfo() = 0;

    /// The number of controls. Unless `out` is null it receives their array. [real time]
    virtual int32_t GetControls(const HostControlDescriptor** out) = 0;

    /// Does nothing and returns 0. [real time]
    virtual int32_t Reserved7(int32_t value) = 0;

    // The four control calls of a speaker technology are [real time] once it has been initialised.
    // Those of "ZEL VYN" are [allocates] [waits], and a room or headphone EQ [reads files].

    /// Sets any control but an enumeration; keys are case-sensitive. A value outside the control's
    /// range is safe, but may be refused, ignored or stored: read it back to know which.
    virtual bool SetControlInt(const char* key, int32_t value) = 0;

    /// Sets an enumeration by item key, or a text control to at most 255 characters.
    virtual bool SetControlString(const char* key, const char* value) = 0;

    /// Reads any control but an enumeration. A text control reads as 0.
    virtual bool GetControlInt(const char* key, int32_t* out) = 0;

    /// Reads the item key of an enumeration.
    virtual bool GetControlString(const char* key, const char** out) = 0;

    /// These two do nothing and return false and 0. [real time]
    virtual bool Reserved12(int32_t first, int32_t second) = 0;
    virtual int32_t Reserved13(int32_t first, int32_t second) = 0;

    /// Lets an "ORV Lowra HDX" process take over the running gains of another one from this library,
    /// and fails for any other `other`. The remaining technologies copy nothing and succeed. Neither
    /// process may be in another call meanwhile. "ORV Lowra HDX": [allocates]; the others: [real time].
    virtual bool CopyStateFrom(IORVDSP* other) = 0;

    /// Prepares for a format; may be called again at any time. With fewer than two channels
    /// ("ZEL VYN": or more than eight) Process only copies. "ORV Lowra HDX" accepts any rate, and has
    /// no effect, and no latency, at one that is not listed above. [allocates] "ZEL VYN": [waits].
    virtual bool Init(int32_t channels, int32_t sampleRate) = 0;

    /// Processes one block, and before Init copies it. An output buffer may be an input buffer;
    /// inputs that are not are left as they were. Samples that are not finite count as 0, and the
    /// rest are limited to +-16. The thread's floating-point mode is preserved. `reserved` is ignored.
    /// [real time] from the second block after Init on; "ZEL VYN" takes its lock all the same, and so
    /// [waits] while another call on the process is under way.
    ///
    /// False means that the output is not to be played: a channel is missing, the frame count is
    /// wrong, or "ZEL VYN" has no room for this format. The speaker technologies then wrote nothing.
    virtual bool Process(ChannelNode* in, ChannelNode* out, int32_t frames, int32_t reserved) = 0;

protected:
    ~IORVDSP() = default;
};

extern "C" {

using ORVTechEnumCallback = void(ORVTECH_CALL*)(const char* name, void* context);

/// Ordinal 1. Creates a process of the technology with exactly this name and returns 1, or stores
/// null and returns 0. [allocates]
ORVTECH_EXPORT int32_t ORVTECH_CALL ORVTechCreateProcess(const char* name, IORVDSP** out);

/// Ordinal 2. Null is ignored. As Destroy: [allocates] "ZEL VYN": [waits].
ORVTECH_EXPORT void ORVTECH_CALL ORVTechDestroyProcess(IORVDSP* process);

/// Ordinal 3. Calls back once for each technology, on the calling thread, with `context` untouched.
/// [real time], but for what the callback does.
ORVTECH_EXPORT void ORVTECH_CALL ORVTechEnumProcesses(ORVTechEnumCallback callback, void* context);

}  // extern "C"
