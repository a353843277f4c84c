// One scenario played on the loaded library, with everything that a host sees of it.
#pragma once

#include <string>

#include "loaded_library.h"
#include "support/scenarios.h"

namespace orv::test {

struct Session {
    std::string description;  ///< Versions, descriptors and the controls' values, as text.
    Signal audio;             ///< The left output, then the right.
};

/// Throws when a call fails.
Session runSession(const LoadedLibrary& library, const Scenario& scenario, int sampleRate);

/// A session's place in the recording that one system makes for another to compare itself with.
/// The folder is named by ORVTECH_RECORDING.
void saveSession(const Session& session, const std::string& name);
Session loadSession(const std::string& name);

/// Calls `visit(name, session)` for every scenario at every rate it supports.
template <class Visit>
void forEachSession(const LoadedLibrary& library, Visit visit) {
    for (const Scenario& scenario : scenarios()) {
        for (const int rate : scenario.sampleRates()) {
            visit(scenario.name + std::to_string(rate), runSession(library, scenario, rate));
        }
    }
}

}  // namespace orv::test
