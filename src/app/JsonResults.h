#pragma once

#include <cstdint>
#include <string>

#include "app/RunInfo.h"
#include "damage/RunResults.h"

// (to be written)
class JsonResults {
public:
    // Writes the whole file at path (through a temporary file renamed over it). Returns 0 or 290.
    static std::int32_t Write(const std::string& path, const RunInfo& run, const RunResults& results);
};
