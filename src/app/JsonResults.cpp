#include "app/JsonResults.h"

std::int32_t JsonResults::Write(const std::string&, const RunInfo&, const RunResults&) { return 0; }
