#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A history given by index: n values and, for each index, the first index whose instant is the
// same (the index itself when its instant occurs only there).
struct IndexedHistory {
    std::int32_t n = 0;
    const double* values = nullptr;
    const std::int32_t* firstIndex = nullptr;
};

// The cycles of a count by index, the first count of each array: the first index of the
// instant of each cycle's lower extreme, the indices where it begins and where it ends (not
// set until located), and its range. The storage is kept from one count to the next.
struct IndexedCycles {
    std::vector<std::int32_t> peaks;
    std::vector<std::int32_t> starts;
    std::vector<std::int32_t> ends;
    std::vector<double> ranges;
    std::size_t count = 0;

    std::size_t Capacity() const noexcept { return ranges.size(); }
    // Room for at least the given number of cycles.
    void Reserve(std::size_t least)
    {
        if (ranges.size() < least) {
            peaks.resize(least);
            starts.resize(least);
            ends.resize(least);
            ranges.resize(least);
        }
    }
};
