/*
 * Adds a one-time log entry to the shared block processing, and creates the process by name.
 */
#include "kiva/ORVTech_KivaSnd.h"

#include <utility>

#include "framework/ORVAPOUtils.h"

namespace orv {
namespace {

constexpr LogSource kLog{"ORVTech_UtilKivaSnd"};

}  // namespace

bool ORVTech_KivaSnd::Process(ChannelNode* in, ChannelNode* out, int32_t frames, int32_t reserved) {
    const bool processed = ORVTech_UtilBase::Process(in, out, frames, reserved);
    // Reads and clears the flag in one step after processing, so the first call is logged with its
    // result even when it failed.
    if (std::exchange(m_firstCall, false)) {
        DebugLogW(kLog.In("ORVTech_KivaSnd::Process"), L"nFrames=%d, status = %d", frames, processed ? 1 : 0);
    }
    return processed;
}

bool ORVTechCreateKivaSnd(const char* name, IORVDSP** out) {
    // An unsuccessful creation returns before the banner is printed.
    if (!CreateIfNamed<ORVTech_KivaSnd>(name, out)) return false;
    ORVAPOUtils::PrintVersionBanner(ORVTech_KivaSnd::kName, "1.4.9.0.12424");
    return true;
}

}  // namespace orv
