/*
 * Builds the run's JSON results document and writes it in one piece. Text puts the program, the
 * command line, the input files with their SHA-256 digests, the start time, one object per request
 * and the end status under the document's keys. Each request object carries its summary fields
 * from RequestSummary and a result object from UnweldedResult, WeldResult or ThroatResult, chosen
 * by which result the request holds. Those builders add a section only once the result's stage
 * reaches it, so a request that stopped early shows only what it reached. Every text from the
 * input goes through ResultsText::Utf8 before it enters the document.
 */
#include "app/JsonResults.h"

#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/AtomicFile.h"
#include "app/ErrorCatalog.h"
#include "app/ErrorCode.h"
#include "app/RequestSummary.h"
#include "app/ResultsText.h"

namespace {

// Keys keep the order they are written in, so that the document reads like the report.
using Json = nlohmann::ordered_json;

// All angles are held in radians and are written in degrees with this factor.
constexpr double kDegrees = CriticalPlaneSearch::kDegreesPerRadian;

// nlohmann's dump throws on invalid UTF-8 by default, so each name, path and message is routed
// through here.
Json Utf8(const std::string& bytes)
{
    return ResultsText::Utf8(bytes);
}

// An empty optional is written as null, so the key is present rather than left out.
template <class Value>
Json Optional(const std::optional<Value>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

template <class Value>
Json Array(const std::vector<Value>& values)
{
    Json array = Json::array();
    for (const Value& value : values) array.push_back(value);
    return array;
}

// Callers pass true for unwelded zones and false for weld seams, so normalSum is only in unwelded
// planes.
Json Plane(const CriticalPlaneSearch::Plane& plane, bool withNormalSum)
{
    Json json {{"thetaDegrees", plane.theta * kDegrees},
               {"phiDegrees", plane.phi * kDegrees},
               {"N0", plane.origin},
               {"damage", plane.damage}};
    if (withNormalSum) json["normalSum"] = plane.normalSum;
    return json;
}

Json SearchRows(const std::vector<CriticalPlaneSearch::Plane>& rows, bool withNormalSum)
{
    Json array = Json::array();
    for (const CriticalPlaneSearch::Plane& row : rows) array.push_back(Plane(row, withNormalSum));
    return array;
}

// The damage of every plane and its origin, in loop order (Theta outer, Phi inner): the plane
// of index k has Theta = thetaDegrees[k / 72] and Phi = phiDegrees[k % 72].
Json DamageMap(const std::vector<CriticalPlaneSearch::PlaneDamage>& planes)
{
    Json angles = Json::array();
    // The same angle list serves both axes, and the damage and N0 arrays run parallel to the
    // planes.
    for (double angle : CriticalPlaneSearch::Angles()) angles.push_back(angle * kDegrees);
    Json damages = Json::array();
    Json origins = Json::array();
    for (const CriticalPlaneSearch::PlaneDamage& plane : planes) {
        damages.push_back(plane.damage);
        origins.push_back(plane.origin);
    }
    return Json {{"thetaDegrees", angles}, {"phiDegrees", angles}, {"damage", damages}, {"N0", origins}};
}

Json Series(const std::vector<std::int32_t>& instants, const std::vector<double>& values)
{
    return Json {{"instants", Array(instants)}, {"values", Array(values)}};
}

// The four instants are appended after "step", which the ordered document keeps first.
void CycleInstants(Json& json, const LoadingCycle& cycle)
{
    json["start"] = cycle.Start;
    json["peak"] = cycle.Peak;
    json["end"] = cycle.End;
    json["range"] = cycle.Range;
}

Json UnweldedQuantities(const CycleQuantities& q)
{
    return Json {{"DSigmaR", q.DSigmaR},     {"DSigmaRl", q.DSigmaRl}, {"DSigmaRlm", q.DSigmaRlm},
                 {"DSigmaRlt", q.DSigmaRlt}, {"Sigmo", q.Sigmo},       {"Temp", q.Temp},
                 {"SigmaEqM", q.SigmaEqM}};
}

Json WeldQuantities(const CycleQuantities& q)
{
    return Json {{"DSigmaR", q.DSigmaR}, {"DSigmaRlm", q.DSigmaRlm}, {"DSigmaRlt", q.DSigmaRlt}, {"Temp", q.Temp}};
}

// The steps of a cycle, shared by unwelded zones and weld seams.
template <class Step>
const char* StepName(Step step)
{
    // A value outside the four enumerators gives "".
    switch (step) {
    case Step::Counted:
        return "counted";
    case Step::YieldKnown:
        return "yieldKnown";
    case Step::Corrected:
        return "corrected";
    case Step::Damaged:
        return "damaged";
    }
    return "";
}

Json UnweldedCycle(const UWZoneCycle& c)
{
    using Step = UWZoneCycle::Step;
    Json json {{"step", StepName(c.step)}};
    CycleInstants(json, c.cycle);
    json["counted"] = UnweldedQuantities(c.counted);
    // The steps are compared with >=, so the fields build up in enum order. A cycle at Corrected
    // has counted, Rpt, Ke, Kv and corrected, but no damage.
    if (c.step >= Step::YieldKnown) json["Rpt"] = c.Rpt;
    if (c.step >= Step::Corrected) {
        json["Ke"] = c.plasticity.Ke;
        json["Kv"] = c.plasticity.Kv;
        json["corrected"] = UnweldedQuantities(c.corrected);
    }
    if (c.step >= Step::Damaged) {
        json["Kt"] = c.notch.Kt;
        json["Kf"] = c.notch.Kf;
        json["DSigmaF"] = c.notch.DSigmaF;
        json["CtR"] = c.CtR;
        json["Cs"] = c.Cs;
        json["Ce"] = c.Ce;
        json["Cm"] = c.Cm;
        // An absent reduced mean stress is written as null.
        json["reducedMeanStress"] = Optional(c.reducedMeanStress);
        json["Cr"] = c.Cr;
        json["N"] = c.N;
        json["damage"] = c.damage;
    }
    return json;
}

Json WeldCycleJson(const WeldCycle& c)
{
    using Step = WeldCycle::Step;
    Json json {{"step", StepName(c.step)}};
    CycleInstants(json, c.cycle);
    json["counted"] = WeldQuantities(c.counted);
    if (c.step >= Step::YieldKnown) json["Rpt"] = c.Rpt;
    if (c.step >= Step::Corrected) {
        json["Ke"] = c.plasticity.Ke;
        json["Kv"] = c.plasticity.Kv;
        json["corrected"] = WeldQuantities(c.corrected);
    }
    if (c.step >= Step::Damaged) {
        json["CtR"] = c.CtR;
        json["Cr"] = c.Cr;
        json["N"] = c.N;
        json["damage"] = c.damage;
    }
    return json;
}

Json UnweldedResult(const UWZoneDamageResult& r)
{
    using Stage = UWZoneDamageResult::Stage;
    Json json = Json::object();
    // Each section appears once stage reaches the Stage value it tests. The comparisons rely on
    // the enumerators being declared in pipeline order.
    if (r.stage >= Stage::Opened) {
        json["component"] = Utf8(r.component.GetName());
        json["material"] = Utf8(r.material.GetName());
        json["curve"] = Utf8(r.curve.GetName());
        json["geometricStresses"] = r.geometric;
        json["zoneKt"] = r.zoneKt;
        json["Rm"] = r.Rm;
        json["thickness"] = r.thickness;
        json["roughness"] = r.roughness;
        json["instants"] = Array(r.instants);
        json["temperatures"] = Array(r.temperatures);
    }
    // The rows come as the search finds them: a search stopped by an error keeps those found.
    json["searchRows"] = SearchRows(r.searchRows, true);
    if (r.stage >= Stage::Searched) json["criticalPlane"] = Plane(r.plane, true);
    // The map is written whenever planes were filled, whatever the stage.
    if (!r.planes.empty()) json["damageMap"] = DamageMap(r.planes);
    if (r.stage >= Stage::OnPlane) {
        json["planeStresses"] = Json {{"normal", Array(r.stresses.normal)},
                                      {"shearY", Array(r.stresses.shearY)},
                                      {"shearZ", Array(r.stresses.shearZ)}};
    }
    if (r.stage >= Stage::Series) json["series"] = Series(r.seriesInstants, r.seriesValues);
    if (r.stage >= Stage::Counted) json["cycleCount"] = r.cycleCount;
    Json cycles = Json::array();
    for (const UWZoneCycle& cycle : r.cycles) cycles.push_back(UnweldedCycle(cycle));
    json["cycles"] = cycles;
    // The key largestRange holds Dfinal.
    if (r.stage >= Stage::Corrected) json["largestRange"] = r.Dfinal;
    if (r.stage >= Stage::Complete) json["total"] = r.total;
    return json;
}

Json WeldResult(const WeldDamageResult& r)
{
    using Stage = WeldDamageResult::Stage;
    Json json = Json::object();
    if (r.stage >= Stage::Opened) {
        json["seam"] = Utf8(r.weld.GetName());
        json["component1"] = Utf8(r.component1.GetName());
        json["material1"] = Utf8(r.material1.GetName());
        json["component2"] = Utf8(r.component2.GetName());
        json["material2"] = Utf8(r.material2.GetName());
        json["classification"] = Utf8(r.classification.GetName());
        json["fatigueClass"] = Utf8(r.fatigueClass.GetName());
        json["imperfection"] = r.imperfection;
        json["externalPressure"] = r.externalPressure;
        json["thickness"] = r.thickness;
    }
    // Gated on emptiness rather than stage. The four arrays are parallel: index i describes the
    // same record in each.
    if (!r.intensification.empty()) {
        // Per record intensified, in ascending number; the factors of a refused record are kept.
        Json instants = Json::array(), across = Json::array(), along = Json::array(), accepted = Json::array();
        for (const WeldIntensification& step : r.intensification) {
            instants.push_back(step.instant);
            across.push_back(step.Aperpendicular);
            along.push_back(step.Aparallel);
            accepted.push_back(step.accepted);
        }
        json["intensification"] =
            Json {{"instants", instants}, {"Aperpendicular", across}, {"Aparallel", along}, {"accepted", accepted}};
    }
    if (r.stage >= Stage::Intensified) {
        json["instants"] = Array(r.instants);
        json["temperatures"] = Array(r.temperatures);
    }
    // Weld planes carry no normalSum.
    json["searchRows"] = SearchRows(r.searchRows, false);
    if (r.stage >= Stage::Searched) json["criticalPlane"] = Plane(r.plane, false);
    if (!r.planes.empty()) json["damageMap"] = DamageMap(r.planes);
    if (r.stage >= Stage::OnPlane) {
        json["planeStresses"] =
            Json {{"normal", Array(r.normal)}, {"shearY", Array(r.shearY)}, {"shearZ", Array(r.shearZ)}};
    }
    if (r.stage >= Stage::Series) json["series"] = Series(r.seriesInstants, r.seriesValues);
    if (r.stage >= Stage::Counted) json["cycleCount"] = r.cycleCount;
    Json cycles = Json::array();
    for (const WeldCycle& cycle : r.cycles) cycles.push_back(WeldCycleJson(cycle));
    json["cycles"] = cycles;
    if (r.stage >= Stage::Corrected) json["largestRange"] = r.Dfinal;
    // For a weld seam, Ce is one value for the request, written only when complete, whereas
    // unwelded cycles each carry their own Ce.
    if (r.stage >= Stage::Complete) {
        json["Ce"] = r.Ce;
        json["total"] = r.total;
    }
    return json;
}

Json ThroatResult(const WeldThroatDamageResult& r)
{
    using Stage = WeldThroatDamageResult::Stage;
    using End = WeldThroatDamageResult::End;
    Json json = Json::object();
    if (r.stage >= Stage::Opened) {
        const WeldThroatObjects& o = r.objects;
        json["seam"] = Utf8(o.weld.GetName());
        json["component1"] = Utf8(o.component1.GetName());
        json["material1"] = Utf8(o.material1.GetName());
        json["component2"] = Utf8(o.component2.GetName());
        json["material2"] = Utf8(o.material2.GetName());
        json["classification"] = Utf8(o.classification.GetName());
        json["fatigueClass"] = Utf8(o.fatigueClass.GetName());
        // These are five parallel arrays, one entry per throat row, with Sxx, Sxy and Sxz renamed
        // after the throat stresses.
        Json instants = Json::array(), normal = Json::array(), across = Json::array(), along = Json::array(),
             temperatures = Json::array();
        for (const ThroatRow& row : r.rows) {
            instants.push_back(row.number);
            normal.push_back(row.Sxx);
            across.push_back(row.Sxy);
            along.push_back(row.Sxz);
            temperatures.push_back(row.temperature);
        }
        json["throatStresses"] = Json {{"instants", instants},
                                       {"sigmaPerpendicular", normal},
                                       {"tauPerpendicular", across},
                                       {"tauParallel", along},
                                       {"temperatures", temperatures}};
    }
    // Always written, possibly empty, so a search that stopped still shows the origins it reached.
    Json rows = Json::array();
    for (const WeldThroatDamageResult::OriginRow& row : r.originRows)
        rows.push_back(Json {{"N0", row.origin}, {"damage", row.damage}});
    json["originRows"] = rows;
    if (r.stage >= Stage::Searched) {
        json["N0"] = r.origin;
        json["searchDamage"] = r.searchDamage;
        json["originDamages"] = Array(r.originDamages);
    }
    if (r.stage >= Stage::Series) {
        json["series"] = Series(r.seriesInstants, r.seriesValues);
        // The throat's largestRange is DSigmaEqMax, written with the series rather than after
        // correction.
        json["largestRange"] = r.DSigmaEqMax;
    }
    if (r.stage >= Stage::Counted) json["cycleCount"] = r.cycleCount;
    // With failingCycle 2 and stage Checked, cycles 0, 1 and 2 get Rpt and later cycles do not.
    const bool plasticity = r.end == End::PlasticityRequired;
    Json cycles = Json::array();
    for (std::size_t i = 0; i < r.cycles.size(); ++i) {
        const ThroatCycle& c = r.cycles[i];
        Json cycle {{"start", c.Start},         {"peak", c.Peak},           {"end", c.End},  {"DSigmaR", c.DSigmaR},
                    {"DSigmaRlm", c.DSigmaRlm}, {"DSigmaRlt", c.DSigmaRlt}, {"Temp", c.Temp}};
        // Rpt is known for the cycles checked: all of them, or up to the one that failed.
        if (r.stage >= Stage::Checked && (!plasticity || i <= r.failingCycle)) cycle["Rpt"] = c.Rpt;
        if (r.stage >= Stage::Complete) {
            cycle["CtR"] = c.CtR;
            cycle["Cr"] = c.Cr;
            cycle["N"] = c.N;
            cycle["damage"] = c.damage;
        }
        cycles.push_back(cycle);
    }
    json["cycles"] = cycles;
    // failingCycle is present only when the run ended on PlasticityRequired.
    if (plasticity) json["failingCycle"] = r.failingCycle;
    if (r.stage >= Stage::Complete) {
        json["thickness"] = r.thickness;
        json["Ce"] = r.Ce;
        json["total"] = r.total;
    }
    return json;
}

// The stage's enum value indexes the names, so each array must list them in enum order: nine for
// unwelded zones, ten for weld seams, eight for throats. Out of range gives "".
template <class Stage>
const char* StageName(Stage stage, const char* const* names, std::size_t count)
{
    const auto index = static_cast<std::size_t>(stage);
    return index < count ? names[index] : "";
}

Json Request(const RequestResult& request)
{
    const RequestSummary s = RequestSummary::Of(request);
    // An empty report file, path, method or criterion becomes null rather than "".
    const auto emptyIsNull = [](const std::string& text) { return text.empty() ? Json(nullptr) : Utf8(text); };
    Json json {{"number", request.number},
               {"kind", s.kind},
               {"history", Utf8(request.historyName)},
               {"zone", Utf8(request.zoneName)},
               {"reportFile", emptyIsNull(request.reportFile)},
               {"reportPath", emptyIsNull(request.reportPath)},
               {"method", emptyIsNull(s.method)},
               {"criterion", emptyIsNull(s.criterion)},
               {"status", s.status},
               {"error",
                request.code == 0 ? Json(nullptr) : Json {{"code", request.code}, {"message", Utf8(request.message)}}},
               {"thetaDegrees", Optional(s.thetaDegrees)},
               {"phiDegrees", Optional(s.phiDegrees)},
               {"N0", Optional(s.N0)},
               {"cycleCount", Optional(s.cycleCount)},
               {"largestRange", Optional(s.largestRange)},
               {"totalDamage", Optional(s.totalDamage)}};
    static const char* const kCriticalPlaneStages[] = {"none",    "opened",     "searched",  "onPlane", "series",
                                                       "counted", "quantified", "corrected", "complete"};
    static const char* const kWeldStages[] = {"none",   "opened",  "intensified", "searched",  "onPlane",
                                              "series", "counted", "quantified",  "corrected", "complete"};
    static const char* const kThroatStages[] = {"none",    "opened",     "searched", "series",
                                                "counted", "quantified", "checked",  "complete"};
    // The results are tested in this order and only the first one present is written. With none,
    // the stage is "none" and the result is an empty object.
    if (request.unweldedZone) {
        json["stage"] = StageName(request.unweldedZone->stage, kCriticalPlaneStages, std::size(kCriticalPlaneStages));
        json["result"] = UnweldedResult(*request.unweldedZone);
    } else if (request.weldSeam) {
        json["stage"] = StageName(request.weldSeam->stage, kWeldStages, std::size(kWeldStages));
        json["result"] = WeldResult(*request.weldSeam);
    } else if (request.weldThroat) {
        json["stage"] = StageName(request.weldThroat->stage, kThroatStages, std::size(kThroatStages));
        json["result"] = ThroatResult(*request.weldThroat);
    } else {
        json["stage"] = "none";
        json["result"] = Json::object();
    }
    return json;
}

Json EndStatus(const RunInfo& run)
{
    // normal is true only for code 0.
    Json json {{"code", run.code}, {"normal", run.code == 0}};
    if (run.code == 0) {
        json["message"] = "Fin normale du travail";
    } else {
        // ErrorText gives null for an undocumented code, and the fixed French message is used
        // instead.
        const char* text = ErrorText(run.code);
        json["message"] = text != nullptr ? text : "Erreur non documentée, contactez le TOLVE";
        // Only UnknownCard adds hints, taken from kUnknownCardHints.
        if (run.code == ErrorCode::UnknownCard) {
            Json hints = Json::array();
            for (const char* hint : kUnknownCardHints) hints.push_back(hint);
            json["hints"] = hints;
        }
    }
    // stop holds the card the run stopped on, or null when it stopped on none.
    if (run.stoppedOnCard) {
        json["stop"] = Json {{"file", Utf8(run.stop.file)},
                             {"line", run.stop.line},
                             {"text", Utf8(run.stop.text)},
                             {"endOfFile", run.stop.endOfFile}};
    } else {
        json["stop"] = nullptr;
    }
    return json;
}

Json InputFile(const char* role, const std::string& path)
{
    const std::string digest = JsonResults::FileSha256(path);
    // An empty digest, from an unreadable file or a failed hash, is written as null.
    return Json {{"role", role}, {"path", Utf8(path)}, {"sha256", digest.empty() ? Json(nullptr) : Json(digest)}};
}

}  // namespace

// The file is hashed in 64 KiB chunks through OpenSSL EVP, giving lowercase hex (64 characters for
// SHA-256) or an empty string on any failure.
std::string JsonResults::FileSha256(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::string();
    // The unique_ptr frees the context on every early return.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::string();
    char buffer[65536];
    // The last read sets eof and fail but gcount still counts its bytes, so the partial chunk is
    // hashed before the loop ends. A 100000-byte file is read as 65536 bytes, then 34464.
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize count = in.gcount();
        if (count > 0 && EVP_DigestUpdate(context.get(), buffer, static_cast<std::size_t>(count)) != 1)
            return std::string();
    }
    // A normal end of file sets only eof and fail, so bad alone marks a read error.
    if (in.bad()) return std::string();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::string();
    std::string hex;
    static const char kDigits[] = "0123456789abcdef";
    for (unsigned int i = 0; i < length; ++i) {
        // The high nibble is written first: byte 0x3A gives "3a".
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0F]);
    }
    return hex;
}

std::string JsonResults::Text(const RunInfo& run, const RunResults& results)
{
    Json document;
    document["program"] = Json {{"name", "PelnoFatigue"}, {"version", run.version}};
    Json arguments = Json::array();
    // Each command-line argument passes through Utf8 like any other input text.
    for (const std::string& argument : run.arguments) arguments.push_back(Utf8(argument));
    document["commandLine"] = arguments;
    Json files = Json::array();
    for (const std::string& context : run.contextFiles) files.push_back(InputFile("context", context));
    // The context files come first, then the data file, which is skipped when no name was given.
    if (!run.dataFile.empty()) files.push_back(InputFile("data", run.dataFile));
    document["inputFiles"] = files;
    document["startTime"] = run.startTime;
    Json requests = Json::array();
    for (const RequestResult& request : results.requests) requests.push_back(Request(request));
    document["requests"] = requests;
    document["endStatus"] = EndStatus(run);
    // Every text is UTF-8 already (ResultsText); the dump cannot meet an invalid sequence. One
    // compact line: the damage maps alone hold 10368 numbers per request.
    return document.dump() + "\n";
}

std::int32_t JsonResults::Write(const std::string& path, const RunInfo& run, const RunResults& results)
{
    try {
        // A failed atomic write returns 290. An exception from building the text, such as a failed
        // allocation, is reported as ReportUnavailable.
        return AtomicFile::Write(path, Text(run, results)) ? 0 : 290;
    } catch (const std::exception&) {
        return ErrorCode::ReportUnavailable;
    }
}
