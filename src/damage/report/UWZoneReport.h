#pragma once

#include <ostream>

#include "damage/procedures/UWZoneDamage.h"

// The report of an unwelded zone, printed from what UWZoneDamage computed: every section the
// result holds, in the order of the report, so that a computation stopped by an error leaves
// the sections completed before it.
class UWZoneReport {
public:
    static void Write(const UWZoneDamageResult& result, std::ostream& out);
};
