#pragma once

#include <cstdint>
#include <string>

#include "app/RunInfo.h"
#include "damage/RunResults.h"

// One page per damage request, self-contained (inline SVG plots, no script, no external file),
// French like the reports and printable on A4: the verdict, the stress history, the damage
// map of the search (or, for a weld throat, the damage of every origin instant), the DSigmaEq
// series on the critical plane with the cycles marked, the cycles on the S-N curve with their
// shares of the damage, and the cycle table. A request that failed shows its error and the
// sections it reached. The pages read the results and recompute nothing.
class HtmlPages {
public:
    // Writes one page per request into the directory (each through a temporary file renamed
    // over it). Returns 0 or 290.
    static std::int32_t Write(const std::string& directory, const RunInfo& run, const RunResults& results);

    // The page's file name: the request's number on two digits at least, '-', the report file
    // name made safe, ".html" ("03-piquage_N2.txt.html").
    static std::string FileName(const RequestResult& request);
    // The page of one request.
    static std::string Page(const RunInfo& run, const RequestResult& request);
};
