#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The series of a history seen from an origin row, as the origin searches count it: point c
// holds row (origin + c) mod n with its distance from the origin, point n the origin again with
// 0, so that the series starts and ends at the origin (n + 1 points). distance(row) gives the
// value of a row; it is asked in the order of the points.
class OriginSeries {
public:
    // Returns the largest value (0 at least).
    template <class Distance>
    static double Build(const std::vector<std::int32_t>& rowInstants, std::size_t origin, Distance&& distance,
                        std::vector<std::int32_t>& instants, std::vector<double>& values)
    {
        const std::size_t n = rowInstants.size();
        instants.resize(n + 1);
        values.resize(n + 1);
        double largest = 0.0;
        for (std::size_t c = 0; c < n; ++c) {
            const std::size_t row = (origin + c) % n;
            instants[c] = rowInstants[row];
            values[c] = distance(row);
            if (values[c] > largest) largest = values[c];
        }
        instants[n] = rowInstants[origin];
        values[n] = 0.0;
        return largest;
    }
};
