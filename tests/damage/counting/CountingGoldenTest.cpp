// The counts against public golden data (tests/data/counting: source and licence in its
// README), the values as given and scaled by 1000 so that the 0.01 tolerance plays no part.
//
// ASTM E1049-85, rainflow example: -2 1 -3 5 -1 3 -4 4 -2 (points A..I, instants 0..8).
// Its count (Table 4): one full cycle E-F (range 4) and, as half cycles, the residue A-B 3,
// B-C 4, C-D 8, D-G 9, G-H 8, H-I 6. Conventions that differ here:
//  - ASTM leaves the residue as half cycles; this program closes it by counting the residue
//    twice, into full cycles of the loop. The history ends on its first value, so the loop is
//    the periodic history: A-B with I-B (3), H-C (4 -3: 7) and G-D (9). Closing is the
//    conservative side: the residue's half cycles 3 4 8 9 8 6 have the same total range twice
//    over (38) as the full cycles 3 7 9 once each (19), paired into fewer, larger cycles.
//  - Each full cycle carries three instants (lower extreme, start, end), located in the
//    periodic history; ASTM gives none.
// What must agree exactly: the full cycle E-F with its instants, the residue (the half cycles'
// ranges sum to the variation of the residue, which the closed cycles take once as full
// cycles), and the periodic count (by hand, the reservoir drain of the period started at its
// maximum, 5 -1 3 -4 4 -2 1 -3 5: -1 with 3 (4), -2 with 1 (3), -3 with 4 (7), -4 with 5 (9)).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "damage/counting/CPelnoFatigueRainFlow.h"
#include "damage/counting/CPelnoFatigueReservoir.h"
#include "damage/counting/CountingHelpers.h"

namespace {

struct Golden {
    std::vector<double> history;
    std::vector<std::pair<double, double>> table;  // range, count in cycles (0.5: a half cycle)
};

Golden ReadGolden(const std::string& path)
{
    std::ifstream in(path);
    Golden golden;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        if (first) {
            for (double value = 0.0; fields >> value;) golden.history.push_back(value);
            first = false;
        } else {
            double range = 0.0;
            double count = 0.0;
            fields >> range >> count;
            golden.table.emplace_back(range, count);
        }
    }
    return golden;
}

}  // namespace

TEST(CountingGolden, AstmE1049RainflowExample)
{
    const Golden golden = ReadGolden(std::string(PELNO_SOURCE_DIR) + "/tests/data/counting/astm-e1049-rainflow.txt");
    ASSERT_EQ(golden.history.size(), 9u);
    ASSERT_EQ(golden.table.size(), 5u);
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueReservoir reservoir;
    for (const double scale : {1.0, 1000.0}) {
        std::vector<double> values;
        for (const double value : golden.history) values.push_back(value * scale);
        const History history = MakeHistory(values);

        // ASTM's one full cycle, E-F, is counted with its instants: lower extreme E (4), the
        // level 3 first met at F (5) forwards and not before E backwards (D, 5, is above it).
        const Counted flow = Count(rainflow, history);
        const std::vector<CycleRow> expected = {
            {2, 7, 2, 7.0 * scale},  // C, level 4 met at H going back round the wrap
            {4, 4, 5, 4.0 * scale},  // E-F, ASTM's full cycle
            {6, 3, 3, 9.0 * scale},  // G, level 5 at D both ways
            {8, 8, 1, 3.0 * scale},  // I, level 1 at B forwards round the wrap
        };
        EXPECT_EQ(Rows(flow.byInstants), expected) << scale;

        // The residue: ASTM's half cycles, other than E-F, sum to the variation of the residue
        // A B C D G H I; the closed cycles other than E-F take it once as full cycles.
        double halves = 0.0;
        double fullOnes = 0.0;
        for (const auto& row : golden.table) {
            const double residueCount = row.first == 4.0 ? row.second - 1.0 : row.second;  // E-F apart
            halves += 2.0 * residueCount * row.first * scale;
        }
        for (const LoadingCycle& cycle : flow.byRange) fullOnes += cycle.Range;
        EXPECT_EQ(halves, 2.0 * (fullOnes - 4.0 * scale)) << scale;

        // The periodic count: rainflow and reservoir give the same ranges, 3 4 7 9, and every
        // range of the ASTM table is met by a cycle or a half cycle of the residue within them.
        std::vector<double> flowRanges;
        std::vector<double> drainRanges;
        for (const LoadingCycle& cycle : flow.byRange) flowRanges.push_back(cycle.Range);
        for (const LoadingCycle& cycle : Count(reservoir, history).byRange) drainRanges.push_back(cycle.Range);
        EXPECT_EQ(flowRanges, (std::vector<double> {3.0 * scale, 4.0 * scale, 7.0 * scale, 9.0 * scale})) << scale;
        EXPECT_EQ(drainRanges, flowRanges) << scale;
    }
}
