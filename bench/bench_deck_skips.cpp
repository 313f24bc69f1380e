// How much of the critical-plane search the skipping leaves out on the decks of bench/decks/:
// each deck's history searched once (one thread) by its procedure, its requests left out, with
// the share of the (plane, origin) pairs skipped, of the series built, of the counts made and of
// the planes skipped whole. Run by `make bench`.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "damage/counting/CPelnoFatigueRainFlow.h"
#include "damage/counting/CPelnoFatigueReservoir.h"
#include "damage/criteria/CPelnoFatigueTresca.h"
#include "damage/procedures/UWZoneDamage.h"
#include "damage/procedures/WeldDamage.h"
#include "deck/CPelnoFatigue.h"
#include "deck/CPelnoFatigueContexte.h"

namespace {

// The log names passed to the procedures, one for the unwelded-zone decks and one for the weld
// decks.
const MethodLogName kUWLog("CPelnoFatigueClause::DamageUWZoneCriticalPlane");
const MethodLogName kWeldLog("CPelnoFatigueClause::DamageWeldCriticalPlane");

// The deck without its damage requests, read into a study (the console echo goes to a file).
bool ReadDeck(const std::string& deck, CPelnoFatigueContexte& library, CPelnoFatigue& study, std::string& history)
{
    // Decks are looked up under the source tree, so the bench reads the same files wherever it is
    // built.
    std::ifstream in(std::string(PELNO_SOURCE_DIR) + "/bench/decks/" + deck);
    if (!in) return false;
    std::ostringstream kept;
    std::string line;
    bool request = false;
    while (std::getline(in, line)) {
        // Lines are dropped from a line starting *DOMMAGE through the next line starting
        // *FIN_DOMMAGE, both included: the flag is set before the copy test and cleared only after
        // it.
        if (line.rfind("*DOMMAGE", 0) == 0) request = true;
        if (!request) kept << line << '\n';
        if (line.rfind("*FIN_DOMMAGE", 0) == 0) request = false;
        // The history's name is everything after the first 20 characters of the card; a card of 20
        // characters or fewer leaves the name empty. The card itself is kept unless it sits inside
        // a request block.
        if (line.rfind("*HISTORIQUE ", 0) == 0) {
            history = line.size() > 20 ? line.substr(20) : "";
        }
    }
    // The study reads its input from a path, so the trimmed deck is written to a file named after
    // the deck and removed once read, whether or not the read succeeded.
    const std::string path = "/tmp/pelno-bench-skips-" + deck;
    std::ofstream(path) << kept.str();
    // From here on stderr is discarded for the whole process, not only for this read; a failed
    // reopen counts as a deck not read.
    if (std::freopen("/dev/null", "w", stderr) == nullptr) return false;
    // The calls run in order and stop at the first nonzero return: the context library, then the
    // study given that library, its input path, and its read.
    const bool read = library.Read(std::string(PELNO_SOURCE_DIR) + "/examples/contexte.txt") == 0 &&
                      study.SetContext(library) == 0 && study.SetInputFile(path) == 0 && study.Read() == 0;
    std::remove(path.c_str());
    return read;
}

// weld picks WeldDamage over UWZoneDamage and reservoir picks the reservoir counting over
// rainflow; weld decks are only registered with rainflow.
void DeckSkips(benchmark::State& state, const std::string& deck, bool weld, bool reservoir)
{
    CPelnoFatigueContexte library;
    CPelnoFatigue study;
    std::string name;
    if (!ReadDeck(deck, library, study, name)) {
        state.SkipWithError("deck not read");
        return;
    }
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueReservoir reservoirMethod;
    // The cast gives both branches of the conditional the base-class type; both objects live to
    // the end of the function, so the reference stays valid through the loop.
    const CPelnoFatigueCountingMethod& method =
        reservoir ? static_cast<const CPelnoFatigueCountingMethod&>(reservoirMethod) : rainflow;
    const CPelnoFatigueTresca tresca;
    // The counters add up over every iteration; each deck runs a single iteration, so the shares
    // describe one search.
    CriticalPlaneSearch::SkipCounts skips;
    for (auto _ : state) {
        // A new history object each iteration, taken from the study by the name read from the
        // card.
        CPelnoFatigueHistorique history = study.GetHistory(name);
        if (weld) {
            WeldDamage procedure(kWeldLog, study, history, method, tresca);
            procedure.Skipping(true, &skips);
            benchmark::DoNotOptimize(procedure.Run(nullptr, 1).total);
        } else {
            UWZoneDamage procedure(kUWLog, study, history, method, tresca);
            procedure.Skipping(true, &skips);
            benchmark::DoNotOptimize(procedure.Run(nullptr, 1).total);
        }
    }
    // Pair shares are over the pairs the search itself reported; planes are over the fixed count
    // of 5184 planes the search covers.
    const double pairs = static_cast<double>(skips.pairs);
    state.counters["pairs skipped %"] = 100.0 * static_cast<double>(skips.pairsSkipped) / pairs;
    state.counters["planes skipped %"] = 100.0 * static_cast<double>(skips.planesSkipped) / 5184.0;
    state.counters["series built %"] = 100.0 * static_cast<double>(skips.series) / pairs;
    state.counters["counted %"] = 100.0 * static_cast<double>(skips.counted) / pairs;
    state.counters["rescored"] = static_cast<double>(skips.rescored);
}

// Registers fifteen benchmarks: for each of the five history lengths, an unwelded deck counted by
// rainflow, one counted by the reservoir method, and a weld deck. The lambdas capture n by value
// because they run after Register returns.
void Register()
{
    for (const int records : {50, 100, 200, 400, 1000}) {
        const std::string n = std::to_string(records);
        benchmark::RegisterBenchmark(
            ("uw-" + n + "-rainflow").c_str(),
            [n](benchmark::State& state) { DeckSkips(state, "uw-" + n + "-rainflow.dat", false, false); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("uw-" + n + "-reservoir").c_str(),
            [n](benchmark::State& state) { DeckSkips(state, "uw-" + n + "-reservoir.dat", false, true); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("weld-" + n).c_str(),
            [n](benchmark::State& state) { DeckSkips(state, "weld-" + n + ".dat", true, false); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

// Calling Register in the initialiser of a namespace-scope constant makes the registration happen
// during static initialisation, before the benchmark main runs.
const int kRegistered = (Register(), 0);

}  // namespace
