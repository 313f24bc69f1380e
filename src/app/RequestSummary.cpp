/*
 * Fills the summary row of one request from whichever kind of result it carries, setting each
 * figure only once the result's stage has reached it. Critical-plane kinds and throats share the
 * mapping of ends in EndFigures. A nonzero error code overrides everything with the status failed
 * and no total.
 */
#include "app/RequestSummary.h"

#include "damage/CPelnoFatigueClause.h"

namespace {

const char* KindName(RequestResult::Kind kind)
{
    switch (kind) {
    case RequestResult::Kind::UnweldedZone:
        return "unweldedZone";
    case RequestResult::Kind::WeldSeam:
        return "weldSeam";
    case RequestResult::Kind::WeldThroat:
        return "weldThroat";
    }
    // Any other value gives an empty kind.
    return "";
}

// The status and total of the ends every kind of request shares.
template <class Result>
void EndFigures(const Result& r, RequestSummary& s)
{
    using End = typename Result::End;
    if (r.end == End::Complete) {
        s.status = "complete";
        s.totalDamage = r.total;
    } else if (r.end == End::ZeroDamage) {
        s.status = "zeroDamage";
        s.totalDamage = 0.0;
    } else if (r.end == End::NoCycle) {
        s.status = "noCycle";
        s.totalDamage = 0.0;
    } else {
        // No total is set here, so it stays empty.
        s.status = "incomplete";
    }
}

// Unwelded zones and weld seams share their stages and ends up to the names.
template <class Result>
void CriticalPlaneFigures(const Result& r, RequestSummary& s)
{
    using Stage = typename Result::Stage;
    // Stages compare by their order, so a later stage means the figures of the earlier ones exist.
    if (r.stage >= Stage::Searched) {
        // The plane is stored in radians and reported in degrees.
        s.thetaDegrees = r.plane.theta * CriticalPlaneSearch::kDegreesPerRadian;
        s.phiDegrees = r.plane.phi * CriticalPlaneSearch::kDegreesPerRadian;
        s.N0 = r.plane.origin;
    }
    if (r.stage >= Stage::Counted) s.cycleCount = r.cycleCount;
    if (r.stage >= Stage::Corrected) s.largestRange = r.Dfinal;
    EndFigures(r, s);
}

void ThroatFigures(const WeldThroatDamageResult& r, RequestSummary& s)
{
    using Stage = WeldThroatDamageResult::Stage;
    using End = WeldThroatDamageResult::End;
    if (r.stage >= Stage::Searched) s.N0 = r.origin;
    if (r.stage >= Stage::Series) s.largestRange = r.DSigmaEqMax;
    if (r.stage >= Stage::Counted) s.cycleCount = r.cycleCount;
    // This takes the place of the shared ends, and the total stays empty.
    if (r.end == End::PlasticityRequired) {
        s.status = "plasticityRequired";
    } else {
        EndFigures(r, s);
    }
}

}  // namespace

RequestSummary RequestSummary::Of(const RequestResult& request)
{
    RequestSummary s;
    s.kind = KindName(request.kind);
    // Any other method or criterion value leaves the field empty.
    if (request.countingMethod == CPelnoFatigueClause::kRainFlow) s.method = "rainflow";
    if (request.countingMethod == CPelnoFatigueClause::kReservoir) s.method = "reservoir";
    if (request.criterion == CPelnoFatigueClause::kTresca) s.criterion = "Tresca";
    if (request.criterion == CPelnoFatigueClause::kMises) s.criterion = "von Mises";
    // This status stays when the request holds none of the three results.
    s.status = "incomplete";
    // Each present result writes its figures, and a later one overwrites an earlier one's.
    if (request.unweldedZone) CriticalPlaneFigures(*request.unweldedZone, s);
    if (request.weldSeam) CriticalPlaneFigures(*request.weldSeam, s);
    if (request.weldThroat) ThroatFigures(*request.weldThroat, s);
    if (request.code != 0) {
        // An error ended the request: no total, whatever its result holds.
        s.status = "failed";
        s.totalDamage.reset();
    }
    return s;
}
