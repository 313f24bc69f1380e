#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/RunInfo.h"
#include "damage/RunResults.h"

// The CSV table of a run (--csv FILE): a header row, then one row per request in the order of
// the run, with the key figures of RequestSummary. RFC 4180: fields separated by commas, a
// field holding a comma, a double quote, a CR or a LF enclosed in double quotes (its quotes
// doubled), every row ended by CR LF. Numbers with a '.' decimal point whatever the locale,
// in the shortest form that reads back as the same double; a figure the request did not reach
// is an empty field. Text is UTF-8.
class CsvResults {
public:
    // The header row's names, in column order: the key figures, then the program's version.
    static constexpr std::size_t kColumnCount = 14;
    static const char* const kColumns[kColumnCount];

    // The table as text; version: the program's, on every row.
    static std::string Text(const RunResults& results, const std::string& version);
    // One field quoted as RFC 4180 asks (unchanged when it needs no quotes).
    static std::string Field(const std::string& text);
    // A double in the shortest form that reads back as the same value, '.' as decimal point.
    static std::string Number(double value);
    // Writes the whole file at path (through a temporary file renamed over it). Returns 0 or 290.
    static std::int32_t Write(const std::string& path, const RunInfo& run, const RunResults& results);
};
