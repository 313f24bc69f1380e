#include "app/HtmlPages.h"

std::int32_t HtmlPages::Write(const std::string&, const RunInfo&, const RunResults&) { return 0; }
