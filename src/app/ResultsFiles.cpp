/*
 * Checks before a run that each results file asked for can be written, and writes them after it;
 * any failure maps to the report-unavailable code.
 */
#include "app/ResultsFiles.h"

#include <sys/stat.h>

#include "app/AtomicFile.h"
#include "app/CsvResults.h"
#include "app/ErrorCode.h"
#include "app/HtmlPages.h"
#include "app/JsonResults.h"

namespace {

bool IsDirectory(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::int32_t ResultsFiles::Check() const
{
    // Checking stops at the first path that fails.
    if (!jsonPath.empty() && !AtomicFile::CanWrite(jsonPath)) return ErrorCode::ReportUnavailable;
    if (!csvPath.empty() && !AtomicFile::CanWrite(csvPath)) return ErrorCode::ReportUnavailable;
    // The directory is tested by asking whether a file named page could be written inside it.
    if (!htmlDirectory.empty() && (!IsDirectory(htmlDirectory) || !AtomicFile::CanWrite(htmlDirectory + "/page")))
        return ErrorCode::ReportUnavailable;
    return 0;
}

std::int32_t ResultsFiles::Write(const RunInfo& run, const RunResults& results) const
{
    // Every file asked is tried, the first failure's code kept.
    std::int32_t code = 0;
    // Later failures do not replace the first code, but every writer still runs.
    const auto keep = [&code](std::int32_t written) {
        if (code == 0) code = written;
    };
    if (!jsonPath.empty()) keep(JsonResults::Write(jsonPath, run, results));
    if (!csvPath.empty()) keep(CsvResults::Write(csvPath, run, results));
    if (!htmlDirectory.empty()) keep(HtmlPages::Write(htmlDirectory, run, results));
    return code;
}
