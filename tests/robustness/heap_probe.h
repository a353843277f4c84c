// A view of the heap calls that the library makes, and a way to make them fail.
#pragma once

#include <climits>

namespace orv::test {

/// Counts heap calls for as long as it lives.
class HeapProbe {
public:
    /// Allocations fail once `allowed` of them have been made.
    explicit HeapProbe(int allowed = INT_MAX);
    ~HeapProbe();
    HeapProbe(const HeapProbe&) = delete;
    HeapProbe& operator=(const HeapProbe&) = delete;

    int allocationsLeft;
    int calls = 0;
    bool refused = false;
};

}  // namespace orv::test
