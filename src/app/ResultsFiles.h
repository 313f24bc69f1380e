#pragma once

#include <cstdint>
#include <string>

#include "app/RunInfo.h"
#include "damage/RunResults.h"

// The results files a run writes besides its text reports, each asked by its option: the JSON
// document of the run (--json FILE), the CSV table of its requests (--csv FILE) and a page of
// plots per request (--html DIR). None is written unless asked; none changes a report or the
// console.
class ResultsFiles {
public:
    std::string jsonPath;
    std::string csvPath;
    std::string htmlDirectory;

    bool Wanted() const { return !jsonPath.empty() || !csvPath.empty() || !htmlDirectory.empty(); }

    // Before the run: each path asked can be written (its directory exists and takes a new
    // file; the HTML directory exists). Returns 0 or 290.
    std::int32_t Check() const;

    // After the run, whatever its end: every file asked, each written whole to a temporary file
    // beside it and renamed over it, so that a reader never sees half a file. Returns 0 or 290.
    std::int32_t Write(const RunInfo& run, const RunResults& results) const;
};
