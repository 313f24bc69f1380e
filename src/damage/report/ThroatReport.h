#pragma once

#include <ostream>

#include "damage/procedures/WeldThroatDamage.h"

// The report of a weld throat, printed from what WeldThroatDamage computed: every section the
// result holds, in the order of the report, so that a check stopped by an error leaves the
// sections completed before it.
class ThroatReport {
public:
    static void Write(const WeldThroatDamageResult& result, std::ostream& out);
};
