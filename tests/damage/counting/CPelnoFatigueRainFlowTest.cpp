#include "damage/counting/CPelnoFatigueRainFlow.h"

#include <gtest/gtest.h>

#include "damage/counting/CountingHelpers.h"

TEST(CPelnoFatigueRainFlow, WorkedHistories)
{
    const CPelnoFatigueRainFlow rainflow;
    struct Case {
        const char* what;
        std::vector<double> values;
        std::vector<CycleRow> cycles;  // by instants
    };
    const Case cases[] = {
        {"three equal values", {5, 5, 5}, {}},
        {"monotonic", {0, 50, 100}, {}},
        // One cycle of 100 between records 1 and 2; its lower extreme is the last record; the
        // level 100 is found at record 1 both ways round.
        {"0 100 0", {0, 100, 0}, {{2, 1, 1, 100.0}}},
        // The run 0, 0 merges into its later record, 2, which is the lower extreme; the level
        // 100 is found at record 0 backwards and at record 3 forwards.
        {"flat run keeps the later record", {100, 0, 0, 100}, {{2, 0, 3, 100.0}}},
        // Junction 50 on the rising run: the residue 50 100 0 50 is doubled as 50 100 0 100 0
        // 50, which closes 0-100 once.
        {"junction on a run", {50, 100, 0, 50}, {{2, 1, 1, 100.0}}},
    };
    for (const Case& c : cases) {
        const Counted counted = Count(rainflow, MakeHistory(c.values));
        EXPECT_EQ(Rows(counted.byInstants), c.cycles) << c.what;
        EXPECT_EQ(counted.byRange.size(), c.cycles.size()) << c.what;
    }
}

TEST(CPelnoFatigueRainFlow, CycleNarrowerThanToleranceIsDroppedNotRecorded)
{
    // Values rounded to 0.01 MPa. 0.03 - 0.02 computes just below 0.01, so the first four
    // records merge into record 3 (0.02) and the turning points are 0.02 0.07 0.00 0.03. The
    // doubled residue 0.02 0.07 0 0.03 0.02 0.07 0 0.03 first closes 0.03-0.02, a "0.01" range
    // below the tolerance: dropped without a cycle and without an error. Then 0.07-0 closes
    // with its lower extreme at record 5, the level 0.07 being record 4 both ways round.
    const Counted counted = Count(CPelnoFatigueRainFlow(), MakeHistory({0.03, 0.02, 0.03, 0.02, 0.07, 0.00, 0.03}));
    EXPECT_EQ(Rows(counted.byInstants), (std::vector<CycleRow> {{5, 4, 4, 0.07}}));
    EXPECT_EQ(Rows(counted.byRange), (std::vector<CycleRow> {{5, 4, 4, 0.07}}));
}

TEST(CPelnoFatigueRainFlow, Errors)
{
    const CPelnoFatigueRainFlow rainflow;
    const auto short_ = RaisedError([&] { Count(rainflow, MakeHistory({0, 100})); });
    EXPECT_EQ(short_.first, 220);
    EXPECT_EQ(short_.second,
              "<CPelnoFatigueRainFlow::LoadingCycles> : L'historique ne contient pas assez de relevés pour "
              "permettre un comptage des cycles");
}

// A run drifting in steps below 0.01 is cut each time it leaves its first record by more than
// 0.01 (a merge along the whole chain lost these cycles). Peak, Start, End, Range by instants.
TEST(CPelnoFatigueRainFlow, FlatRunsMergeOnlyNearTheirFirstRecord)
{
    const CPelnoFatigueRainFlow rainflow;
    // 0 -> 1 -> 0 MPa in steps of 0.005 (records 0..400, the top at 200). The records kept are
    // the last ones of runs within 0.01 of their first record: 0.01 (record 2), ..., 0.99 on
    // both sides of the top (the runs round the top end on the same value, the earlier going),
    // ..., and 0 (record 400). Turning points 0.01 0.99 0: one cycle of 0.98, 1 less the 0.01
    // that each end run may hide, its lower extreme at record 2. (The reservoir gives 0.995.)
    std::vector<double> triangle;
    for (int k = 0; k <= 200; ++k) triangle.push_back(0.005 * k);
    for (int k = 199; k >= 0; --k) triangle.push_back(0.005 * k);
    const Counted counted = Count(rainflow, MakeHistory(triangle));
    ASSERT_EQ(counted.byRange.size(), 1u);
    EXPECT_NEAR(counted.byRange.begin()->Range, 0.98, 1e-12);
    EXPECT_EQ(counted.byRange.begin()->Peak, 2);

    // A slow heat-up 0 -> 10 MPa in steps of 0.005, then back to 0 at once: the start-up cycle
    // is kept (range 10 less the 0.01 of the first run), lower extreme at record 2 (0.01).
    std::vector<double> heatUp;
    for (int k = 0; k <= 2000; ++k) heatUp.push_back(0.005 * k);
    heatUp.push_back(0.0);
    const Counted startUp = Count(rainflow, MakeHistory(heatUp));
    ASSERT_EQ(startUp.byRange.size(), 1u);
    EXPECT_NEAR(startUp.byRange.begin()->Range, 9.99, 1e-12);
    EXPECT_EQ(startUp.byRange.begin()->Peak, 2);

    // Truly flat runs as before: in 100 0 0.01 0.005 100 the run 0 0.01 0.005 is merged into its
    // last record (record 3, 0.005), which is the lower extreme of the one cycle; level 100.005
    // is within 0.01 of record 0 backwards and of record 4 forwards.
    EXPECT_EQ(Rows(Count(rainflow, MakeHistory({100, 0, 0.01, 0.005, 100})).byInstants),
              (std::vector<CycleRow> {{3, 0, 4, 100.0 - 0.005}}));
}

// The residue of a history whose last value differs from its first, read as a loop: the
// junction keeps its turning point. Worked by hand (instants = indices):
//  - 0 10 2 8 5: residue 0 10 2 8 5; 8 -> 5 -> 0 runs on, so 5 goes at the junction and 0
//    turns: 0 10 2 8 0 10 2 8 5 closes 2-8 (range 6, peak 2, level 8 right after it: start 2,
//    end 3) and 10-0 (range 10, peak 0, level 10 met at record 1 both ways round). The former
//    table gave 2-10 and 5-8.
//  - 0 -10 8 -2 6: 6 turns back to 0 and 0 goes on to -10: 0 -10 8 -2 6 -10 8 -2 6 closes -2-6
//    (8, peak 3, start 3 since 8 is above the level 6 right before it, end 4) and -10-8 (18,
//    peak 1, level 8 at record 2 both ways). The former table gave -2-0.
//  - 50 70 0 20 10 (the former table ended it in 210): 50 goes, 10 turns: 50 70 0 20 10 70 0 20
//    10 closes 20-10 (10, peak 4, start 3, end 4) and 70-0 (70, peak 2, level 70 at record 1).
TEST(CPelnoFatigueRainFlow, OpenHistoryResidueKeepsTheJunctionsTurningPoint)
{
    const CPelnoFatigueRainFlow rainflow;
    struct Case {
        std::vector<double> values;
        std::vector<CycleRow> cycles;
    };
    const Case cases[] = {
        {{0, 10, 2, 8, 5}, {{0, 1, 1, 10.0}, {2, 2, 3, 6.0}}},
        {{0, -10, 8, -2, 6}, {{1, 2, 2, 18.0}, {3, 3, 4, 8.0}}},
        {{50, 70, 0, 20, 10}, {{2, 1, 1, 70.0}, {4, 3, 4, 10.0}}},
    };
    for (const Case& c : cases) {
        const Counted counted = Count(rainflow, MakeHistory(c.values));
        EXPECT_EQ(Rows(counted.byInstants), c.cycles) << c.values.size();
        EXPECT_EQ(counted.byRange.size(), c.cycles.size());
    }
}

// Histories that ended in 210 by the former rules, each cause once: equal neighbours at an end
// of the residue (a zero slope at the junction) and a second pass leaving a residue of another
// length. They now count; the cycles are those of the plain method (CountingAgainstPlain) and
// keep the properties of CountingProperties.
TEST(CPelnoFatigueRainFlow, NoInternalErrorOnLegalInput)
{
    const CPelnoFatigueRainFlow rainflow;
    const std::vector<std::vector<double>> histories = {
        // A cycle 0.02-0.03 closed within the tolerance leaves 0.02 next to 0.02 at the end.
        {0.01, 0.03, 0.02, 0.02, 0.005, 0.03, 0.02, 0.01},
        {0.015, 0, 0.025, 0.01, 0.03, 0.02, 0.005, 0.015},
        // Second passes that left 2 points fewer than the residue.
        {0.03, 0, 0.025, 0.015, 0.025, 0.02, 0.015, 0.03},
        {0, 0.025, 0.02, 0, 0.02, 0.01, 0, 0.03},
    };
    for (const auto& values : histories) {
        EXPECT_EQ(RaisedError([&] { Count(rainflow, MakeHistory(values)); }).first, 0) << values.size();
    }
}
