#pragma once

#include <cstdint>
#include <string>

#include "app/RunInfo.h"
#include "damage/RunResults.h"

// The JSON document of a run (--json FILE): the program and its version, the command line,
// each input file with its SHA-256, the start time, every request's results in order (with the
// damage map of its search) and the end status, with the card where reading stopped. Its
// layout is described by docs/results.schema.json. Text is UTF-8; numbers are written so that
// reading them back gives the same doubles.
class JsonResults {
public:
    // The document as text: one compact line and a line feed.
    static std::string Text(const RunInfo& run, const RunResults& results);
    // Writes the whole file at path (through a temporary file renamed over it). Returns 0 or 290.
    static std::int32_t Write(const std::string& path, const RunInfo& run, const RunResults& results);
    // The SHA-256 of a file's bytes in lower-case hexadecimal; empty when it cannot be read.
    static std::string FileSha256(const std::string& path);
};
