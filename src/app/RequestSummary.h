#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "damage/RunResults.h"

// The key figures of one request, read from its result, as the JSON document heads each
// request with them and the CSV table gives one row of them: both files say the same. A figure
// the request did not reach (its procedure stopped before it) is empty.
struct RequestSummary {
    std::string kind;       // "unweldedZone", "weldSeam", "weldThroat"
    std::string method;     // "rainflow", "reservoir" (empty: none)
    std::string criterion;  // "Tresca", "von Mises" (empty: none)
    // "complete", "zeroDamage" (the critical plane or origin gives no damage), "noCycle" (no
    // cycle counted), "plasticityRequired" (a throat cycle beyond 2·Rpt), "failed" (an error
    // ended the request), "incomplete" (not computed to its end, without error).
    std::string status;
    std::optional<double> thetaDegrees;  // the critical plane, as the report prints it
    std::optional<double> phiDegrees;
    std::optional<std::int32_t> N0;  // the origin, index of the record in history order
    std::optional<std::size_t> cycleCount;
    std::optional<double> largestRange;  // "Plus grand cycle du spectre de calcul" (MPa)
    std::optional<double> totalDamage;   // of one occurrence of the history

    static RequestSummary Of(const RequestResult& request);
};
