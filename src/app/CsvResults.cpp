#include "app/CsvResults.h"

std::int32_t CsvResults::Write(const std::string&, const RunInfo&, const RunResults&) { return 0; }
