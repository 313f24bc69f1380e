// The worked example of the user guide (docs/guide.md, last section) against the report the
// real program writes today, so that the guide cannot drift from the program:
// - the report lines the guide quotes are lines of the report, the four rows being the cycle
//   with the largest DSigmaR;
// - the cycle's mean temperature follows the guide's definition (records between the cycle's
//   instants in file order, not through the end of the history);
// - N recomputed from the printed DSigmaF, Cr and Rm with the unwelded curve lies in the
//   interval the three-decimal rounding of DSigmaF and Cr allows, the printed damage is 1/N and
//   the total is the sum of the printed damages;
// - the guide's own arithmetic (x, the denominator, N, the interval for Cr ± 0.0005, 1/N) shows
//   the numbers this recomputation gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

const std::string kMarker = "<!-- exemple-verifie : examples/piquage.dat piquage_N2.txt -->";

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The cells of a table row "| a | b | ... |", blank cells included.
std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    std::size_t from = row.find('|');
    while (from != std::string::npos) {
        const std::size_t to = row.find('|', from + 1);
        if (to == std::string::npos) break;
        std::string cell = row.substr(from + 1, to - from - 1);
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
        cells.push_back(cell);
        from = to;
    }
    return cells;
}

double Number(const std::string& text)
{
    return std::stod(text);
}

// The value after " : " of the first report line that begins with the label.
double LabelledValue(const std::vector<std::string>& report, const std::string& label)
{
    for (const std::string& line : report) {
        if (line.compare(0, label.size(), label) == 0) return Number(line.substr(line.find(" : ") + 3));
    }
    ADD_FAILURE() << "no line " << label;
    return 0.0;
}

// French decimal writing of the guide: a comma for the point.
std::string French(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// Permissible cycles of the unwelded curve of Rm on its first slope (x at or above the
// endurance limit), truncated: the guide's N = (46000 / (x − 0.63·Rm + 11.5))².
long FirstSlopeN(double range, double cr, double rm)
{
    const double x = range / cr;
    const double root = 46000.0 / (x - 0.63 * rm + 11.5);
    return static_cast<long>(root * root);
}

struct FinalCycle {
    std::size_t row = 0;  // index of its first report line
    int start = 0, peak = 0, end = 0;
    double dSigmaR = 0.0, kt = 0.0, kf = 0.0, temp = 0.0, dSigmaF = 0.0, cr = 0.0;
    long n = 0;
    std::string damage;
};

class GuideWorkedExample : public ::testing::Test {
protected:
    void SetUp() override
    {
        guide_ = ReadFile(std::string(PELNO_SOURCE_DIR) + "/docs/guide.md");
        const std::string examples = std::string(PELNO_SOURCE_DIR) + "/examples";
        const std::string dir = MakeTempDirectory();
        const ProgramResult result = RunProgram(
            {"-d", examples + "/piquage.dat", "-c", examples + "/contexte.txt", "-o", dir + "/"}, "", {"LC_ALL=C"});
        ASSERT_EQ(result.status, 0) << result.errorOutput;
        report_ = Lines(ReadFile(dir + "/piquage_N2.txt"));
        ASSERT_FALSE(report_.empty());
    }

    // The report lines the guide quotes: the text block that follows the marker.
    std::vector<std::string> Quoted() const
    {
        std::vector<std::string> quoted;
        const std::size_t marker = guide_.find(kMarker);
        if (marker == std::string::npos) return quoted;
        const std::size_t open = guide_.find("```text\n", marker);
        const std::size_t close = guide_.find("\n```", open);
        if (open == std::string::npos || close == std::string::npos) return quoted;
        return Lines(guide_.substr(open + 8, close - open - 8));
    }

    // The cycles of the final table: four rows each, after the line of the largest cycle.
    std::vector<FinalCycle> FinalCycles() const
    {
        std::vector<FinalCycle> cycles;
        std::size_t i = 0;
        while (i < report_.size() && report_[i].find("Calcul final du taux d'endommagement") == std::string::npos) ++i;
        for (; i + 3 < report_.size(); ++i) {
            const std::vector<std::string> first = Cells(report_[i]);
            if (first.size() != 9 || first[0].empty() || first[0].find_first_not_of("0123456789") != std::string::npos)
                continue;
            const std::vector<std::string> second = Cells(report_[i + 1]);
            const std::vector<std::string> third = Cells(report_[i + 2]);
            const std::vector<std::string> fourth = Cells(report_[i + 3]);
            FinalCycle cycle;
            cycle.row = i;
            cycle.start = std::stoi(first[0]);
            cycle.peak = std::stoi(first[1]);
            cycle.end = std::stoi(first[2]);
            cycle.dSigmaR = Number(first[3]);
            cycle.kt = Number(second[3]);
            cycle.kf = Number(second[4]);
            cycle.temp = Number(third[3]);
            cycle.dSigmaF = Number(third[4]);
            cycle.cr = Number(fourth[6]);
            cycle.n = std::stol(fourth[7]);
            cycle.damage = fourth[8];
            cycles.push_back(cycle);
            i += 3;
        }
        return cycles;
    }

    bool GuideSays(const std::string& text) const { return guide_.find(text) != std::string::npos; }

    std::string guide_;
    std::vector<std::string> report_;
};

TEST_F(GuideWorkedExample, QuotesTheLargestCycleOfTheReport)
{
    const std::vector<std::string> quoted = Quoted();
    ASSERT_EQ(quoted.size(), 8u) << "the text block after the marker in docs/guide.md";
    for (const std::string& line : quoted)
        EXPECT_NE(std::find(report_.begin(), report_.end(), line), report_.end()) << "not in the report: " << line;

    const std::vector<FinalCycle> cycles = FinalCycles();
    ASSERT_FALSE(cycles.empty());
    const FinalCycle largest = *std::max_element(
        cycles.begin(), cycles.end(), [](const FinalCycle& a, const FinalCycle& b) { return a.dSigmaR < b.dSigmaR; });
    EXPECT_EQ(largest.dSigmaR, LabelledValue(report_, "Plus grand cycle du spectre de calcul (MPa) : "));
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(quoted[4 + k], report_[largest.row + k]) << "row " << k;
}

TEST_F(GuideWorkedExample, MeanTemperatureOverTheRecordsBetweenTheInstantsInFileOrder)
{
    const std::vector<FinalCycle> cycles = FinalCycles();
    ASSERT_FALSE(cycles.empty());
    // The critical plane's table: record number and temperature (last cell) of every record.
    std::vector<double> temperatures;
    std::size_t i = 0;
    while (i < report_.size() && report_[i].find("|    Temps   |    Sx'x'") == std::string::npos) ++i;
    for (++i; i < report_.size() && report_[i].rfind("|", 0) == 0; ++i) {
        const std::vector<std::string> cells = Cells(report_[i]);
        ASSERT_EQ(std::stoul(cells.at(0)), temperatures.size());
        temperatures.push_back(Number(cells.back()));
    }
    ASSERT_GE(temperatures.size(), 3u);
    bool wrapping = false;
    for (const FinalCycle& cycle : cycles) {
        double largest = -1e300, smallest = 1e300;
        for (const auto& ends : {std::minmax(cycle.start, cycle.peak), std::minmax(cycle.peak, cycle.end)}) {
            for (int r = ends.first; r <= ends.second; ++r) {
                largest = std::max(largest, temperatures.at(r));
                smallest = std::min(smallest, temperatures.at(r));
            }
        }
        // Printed temperatures carry three decimals: 0.75 + 0.25 of half a unit, plus the print.
        EXPECT_NEAR(cycle.temp, 0.75 * largest + 0.25 * smallest, 0.001) << "cycle " << cycle.start;
        if (cycle.start == 3 && cycle.peak == 20 && cycle.end == 3) {
            wrapping = true;
            // Through the end of the history (records 20 … 28, 0 … 3) the cycle would see 20 °C
            // and never 180 °C: another value, which the program does not use.
            double viaEndLargest = -1e300, viaEndSmallest = 1e300;
            for (std::size_t r = 20; r != 4; r = (r + 1) % temperatures.size()) {
                viaEndLargest = std::max(viaEndLargest, temperatures[r]);
                viaEndSmallest = std::min(viaEndSmallest, temperatures[r]);
            }
            EXPECT_GT(std::fabs(cycle.temp - (0.75 * viaEndLargest + 0.25 * viaEndSmallest)), 1.0);
        }
    }
    EXPECT_TRUE(wrapping) << "the guide's example cycle 3 -> 20 -> 3 is gone";
}

TEST_F(GuideWorkedExample, NAndDamageRecomputedFromThePrintedValues)
{
    const std::vector<FinalCycle> cycles = FinalCycles();
    ASSERT_FALSE(cycles.empty());
    const FinalCycle c = *std::max_element(
        cycles.begin(), cycles.end(), [](const FinalCycle& a, const FinalCycle& b) { return a.dSigmaR < b.dSigmaR; });
    const double rm = LabelledValue(report_, "Résistance à la traction à l'ambiante (MPa) : ");
    const double dSigmaD = 0.63 * rm + 46000.0 / std::sqrt(2000000.0) - 11.5;
    const double half = 0.0005;  // half a unit of the printed third decimal

    // First slope of the curve, even at the ends of the rounding interval.
    ASSERT_GE((c.dSigmaF - half) / (c.cr + half), dSigmaD);
    // N falls as DSigmaF rises and rises with Cr.
    const long lowest = FirstSlopeN(c.dSigmaF + half, c.cr - half, rm);
    const long highest = FirstSlopeN(c.dSigmaF - half, c.cr + half, rm);
    EXPECT_LE(lowest, c.n);
    EXPECT_GE(highest, c.n);

    char damage[32];
    std::snprintf(damage, sizeof damage, "%.3e", 1.0 / static_cast<double>(c.n));
    EXPECT_EQ(c.damage, damage);
    double total = 0.0;
    for (const FinalCycle& cycle : cycles) total += 1.0 / static_cast<double>(cycle.n);
    char totalText[32];
    std::snprintf(totalText, sizeof totalText, "%.4e", total);
    EXPECT_EQ(LabelledValue(report_, "Taux d'endommagement total pour l'historique de contraintes : "),
              Number(totalText));

    // The guide's arithmetic, from the same printed values.
    const double x = c.dSigmaF / c.cr;
    const double denominator = x - 0.63 * rm + 11.5;
    const double root = 46000.0 / denominator;
    const long n = FirstSlopeN(c.dSigmaF, c.cr, rm);
    EXPECT_TRUE(
        GuideSays("x = DSigmaF / Cr = " + French(c.dSigmaF, 3) + " / " + French(c.cr, 3) + " = " + French(x, 2)));
    EXPECT_TRUE(GuideSays("x − 0,63·Rm + 11,5 = " + French(x, 2) + " − " + French(0.63 * rm, 1) +
                          " + 11,5 = " + French(denominator, 2)));
    EXPECT_TRUE(
        GuideSays("N = (46000 / " + French(denominator, 2) + ")² = " + French(root, 2) + "² = " + std::to_string(n)));
    std::string frenchDamage = damage;
    std::replace(frenchDamage.begin(), frenchDamage.end(), '.', ',');
    EXPECT_TRUE(GuideSays("dommage = 1 / N = 1 / " + std::to_string(c.n) + " = " + frenchDamage));
    EXPECT_TRUE(GuideSays("Cr = " + French(c.cr - half, 4) + " donne " +
                          std::to_string(FirstSlopeN(c.dSigmaF, c.cr - half, rm))));
    EXPECT_TRUE(GuideSays("Cr = " + French(c.cr + half, 4) + " donne " +
                          std::to_string(FirstSlopeN(c.dSigmaF, c.cr + half, rm))));
    EXPECT_TRUE(GuideSays("N imprimé (" + std::to_string(c.n) + ")"));
}

}  // namespace
