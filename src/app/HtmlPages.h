#pragma once

#include <cstdint>
#include <string>

#include "app/RunInfo.h"
#include "damage/RunResults.h"

// (to be written)
class HtmlPages {
public:
    // Writes one page per request into the directory (each through a temporary file renamed
    // over it). Returns 0 or 290.
    static std::int32_t Write(const std::string& directory, const RunInfo& run, const RunResults& results);
};
