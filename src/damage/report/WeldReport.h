#pragma once

#include <ostream>

#include "damage/procedures/WeldDamage.h"

// The report of a weld seam, printed from what WeldDamage computed: every section the result
// holds, in the order of the report, so that a computation stopped by an error leaves the
// sections completed before it.
class WeldReport {
public:
    static void Write(const WeldDamageResult& result, std::ostream& out);
};
