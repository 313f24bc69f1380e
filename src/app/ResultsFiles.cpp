#include "app/ResultsFiles.h"

// The writers of each file are filled in by their own units; until then nothing is written.
std::int32_t ResultsFiles::Check() const { return 0; }

std::int32_t ResultsFiles::Write(const RunInfo&, const RunResults&) const { return 0; }
