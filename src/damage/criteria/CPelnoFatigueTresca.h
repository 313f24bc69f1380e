/*
 * Tresca criterion: equivalent stress is largest minus smallest principal stress, after the base
 * class's null test.
 */
#pragma once

#include <memory>

#include "damage/criteria/CPelnoFatiguePlasticityCriteria.h"

// Tresca: largest minus smallest principal stress.
class CPelnoFatigueTresca : public CPelnoFatiguePlasticityCriteria {
public:
    CPelnoFatigueTresca() = default;

    std::unique_ptr<CPelnoFatiguePlasticityCriteria> Clone() const override;
    double EquivalentStress(const StressTensor& tensor) const override;
};
