#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "damage/procedures/UWZoneDamage.h"
#include "damage/procedures/WeldDamage.h"
#include "damage/procedures/WeldThroatDamage.h"
#include "damage/search/CriticalPlaneSearch.h"

// One damage request as the run executed it: what it asked, how it ended and what its
// procedure computed, as far as it went. The results files and pages read it and recompute
// nothing.
struct RequestResult {
    enum class Kind { UnweldedZone, WeldSeam, WeldThroat };

    std::size_t number = 0;  // 1, 2, ... in the order of the data file
    Kind kind = Kind::UnweldedZone;
    std::string historyName;
    std::string zoneName;             // the unwelded zone or the weld seam of the history
    std::string reportFile;           // the name on the "*FICHIER_SORTIE" card
    std::string reportPath;           // the path the report was written to (empty if not opened)
    std::int32_t countingMethod = 0;  // CPelnoFatigueClause::kRainFlow or kReservoir
    std::int32_t criterion = 0;       // CPelnoFatigueClause::kTresca or kMises
    std::int32_t code = 0;            // 0 when the request ended normally, else its error
    std::string message;              // the error's message

    // The procedure's result, the one of the request's kind (null for the others).
    std::shared_ptr<UWZoneDamageResult> unweldedZone;
    std::shared_ptr<WeldDamageResult> weldSeam;
    std::shared_ptr<WeldThroatDamageResult> weldThroat;
};

// What a run asks of its requests besides their text reports; nothing of it changes a report
// or the console. Held by the run and shared, by pointer, with the study and its requests.
class RunResults {
public:
    // Keep every request's result, with the damage map of its search.
    bool keep = false;
    // Told how far each search has come: the request's number, the planes handed out so far
    // and their total (origins for a throat). Empty: nothing told.
    std::function<void(std::size_t request, std::size_t done, std::size_t total)> progress;
    // Told when a search ends, with or without error (to take the progress away).
    std::function<void()> searchEnded;

    std::vector<RequestResult> requests;
    // The number of the request running, counted even when results are not kept.
    std::size_t requestCount = 0;
};
