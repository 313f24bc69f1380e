/*
 * Turns a run's results into a CSV table and writes it. Text builds the header from kColumns and
 * one row per request from RequestSummary::Of, passes every field through Field for quoting, and
 * formats each figure with Number or to_string, absent figures as empty fields. Write hands the
 * whole text to AtomicFile and maps a failed write, or a std::exception thrown while building the
 * text, to ReportUnavailable. Each row must have kColumnCount fields in kColumns order, so a new
 * column means changing the names, the count and the row initialiser together.
 */
#include "app/CsvResults.h"

#include <charconv>
#include <exception>

#include "app/AtomicFile.h"
#include "app/ErrorCode.h"
#include "app/RequestSummary.h"
#include "app/ResultsText.h"

// The key figures of a request, then the version of the program that computed them (every
// results file records it).
const char* const CsvResults::kColumns[CsvResults::kColumnCount] = {"request",
                                                                    "report_file",
                                                                    "kind",
                                                                    "zone",
                                                                    "method",
                                                                    "criterion",
                                                                    "theta_deg",
                                                                    "phi_deg",
                                                                    "N0",
                                                                    "cycles",
                                                                    "largest_range_MPa",
                                                                    "total_damage",
                                                                    "status",
                                                                    "program_version"};

// Text needing no quotes is returned as it is; otherwise every double quote is doubled and the
// whole is enclosed: a"b,c becomes "a""b,c".
std::string CsvResults::Field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string CsvResults::Number(double value)
{
    // to_chars does not depend on the locale; 32 characters hold any double's shortest form.
    char buffer[32];
    // The result is not NUL-terminated, so the string is built from the buffer start up to
    // written.ptr.
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

namespace {

// An absent figure becomes an empty field; a floating value goes through Number, an integer
// through std::to_string.
template <class Value>
std::string Optional(const std::optional<Value>& value)
{
    if (!value) return std::string();
    if constexpr (std::is_floating_point_v<Value>) {
        return CsvResults::Number(*value);
    } else {
        return std::to_string(*value);
    }
}

}  // namespace

std::string CsvResults::Text(const RunResults& results, const std::string& version)
{
    std::string table;
    // Joins the fields with commas, quoting each, and ends the row with CR LF.
    const auto row = [&table](const std::string* fields, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) table.push_back(',');
            table += Field(fields[i]);
        }
        table += "\r\n";
    };
    // The header names go through the same row code, quoting included.
    std::string header[kColumnCount];
    for (std::size_t i = 0; i < kColumnCount; ++i) header[i] = kColumns[i];
    row(header, kColumnCount);
    for (const RequestResult& request : results.requests) {
        const RequestSummary s = RequestSummary::Of(request);
        // The initialiser's order must match kColumns; the program version is repeated on every
        // row.
        const std::string fields[kColumnCount] = {std::to_string(request.number),
                                                  ResultsText::Utf8(request.reportFile),
                                                  s.kind,
                                                  ResultsText::Utf8(request.zoneName),
                                                  s.method,
                                                  s.criterion,
                                                  Optional(s.thetaDegrees),
                                                  Optional(s.phiDegrees),
                                                  Optional(s.N0),
                                                  Optional(s.cycleCount),
                                                  Optional(s.largestRange),
                                                  Optional(s.totalDamage),
                                                  s.status,
                                                  version};
        row(fields, kColumnCount);
    }
    return table;
}

std::int32_t CsvResults::Write(const std::string& path, const RunInfo& run, const RunResults& results)
{
    try {
        // Returns 0 on success; exceptions derived from std::exception raised while building the
        // text are also turned into the code.
        return AtomicFile::Write(path, Text(results, run.version)) ? 0 : ErrorCode::ReportUnavailable;
    } catch (const std::exception&) {
        return ErrorCode::ReportUnavailable;
    }
}
