/*
 * Reads and defines a record whose stresses are given at three points away from the toe, A, B and
 * C, and extrapolates them to the toe along a parabola. Read gathers the twelve read-out tensors
 * with the shared card reader, and any missing card rejects the record. SetDefinition range-checks
 * and keeps the read-outs, builds the four toe tensors and hands them to the base definition. That
 * definition checks them once more and marks the record defined. The report prints the toe
 * tensors, then each read-out under the header of its kind.
 */
#include "stress/CPelnoFatigueReleveQuad.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/ReportText.h"
#include "deck/CardReader.h"

void CPelnoFatigueReleveQuad::Read(std::istream& input, const std::string& cardLine, std::int32_t number)
{
    static const MethodLogName log("CPelnoFatigueReleveQuad::Read");
    Guarded(log, [&] {
        // The card order matches the Point enum, so card i fills points[i].
        static const TensorCard cards[kPointCount] = {{"*SIJA", false},   {"*SIJMA", false},  {"*SIJLMA", false},
                                                      {"*SIJLTA", false}, {"*SIJB", false},   {"*SIJMB", false},
                                                      {"*SIJLMB", false}, {"*SIJLTB", false}, {"*SIJC", false},
                                                      {"*SIJMC", false},  {"*SIJLMC", false}, {"*SIJLTC", false}};
        const std::string name = HeaderName(cardLine);
        double pressure = std::numeric_limits<double>::lowest();
        double temperature = std::numeric_limits<double>::lowest();
        std::array<StressTensor, kPointCount> points;
        points.fill(UnsetTensor());
        // Unlike the plain record, a missing card is a bad record here.
        if (!ReadRecordCards(input, log, "*FIN_RELEVEQUAD", cards, points.data(), kPointCount, pressure, temperature)) {
            log.Raise(ErrorCode::BadRecord);
        }
        SetDefinition(name, number, pressure, temperature, points[kSijA], points[kSijMA], points[kSijLMA],
                      points[kSijLTA], points[kSijB], points[kSijMB], points[kSijLMB], points[kSijLTB], points[kSijC],
                      points[kSijMC], points[kSijLMC], points[kSijLTC]);
    });
}

void CPelnoFatigueReleveQuad::SetDefinition(std::string name, std::int32_t number, double pressure, double temperature,
                                            const StressTensor& SijA, const StressTensor& SijMA,
                                            const StressTensor& SijLMA, const StressTensor& SijLTA,
                                            const StressTensor& SijB, const StressTensor& SijMB,
                                            const StressTensor& SijLMB, const StressTensor& SijLTB,
                                            const StressTensor& SijC, const StressTensor& SijMC,
                                            const StressTensor& SijLMC, const StressTensor& SijLTC)
{
    static const MethodLogName log("CPelnoFatigueReleveQuad::SetDefinition");
    Guarded(log, [&] {
        // A read-out out of range, or an extrapolated toe value beyond the limit, leaves the
        // record undefined; in the second case points_ already holds the new read-outs.
        ClearDefined();
        const std::array<StressTensor, kPointCount> points = {SijA,   SijMA,  SijLMA, SijLTA, SijB,   SijMB,
                                                              SijLMB, SijLTB, SijC,   SijMC,  SijLMC, SijLTC};
        for (const StressTensor& tensor : points) CheckTensor(tensor, log);
        points_ = points;

        // Parabola through A at 0.4, B at 0.9 and C at 1.4 thickness, taken at the toe.
        StressTensor toe[4];
        // Adding kind to kSijA, kSijB or kSijC relies on each point's four tensors being
        // contiguous in TensorKind order.
        for (std::size_t kind = 0; kind < 4; ++kind) {
            const StressTensor& a = points_[kSijA + kind];
            const StressTensor& b = points_[kSijB + kind];
            const StressTensor& c = points_[kSijC + kind];
            for (std::size_t i = 0; i < toe[kind].size(); ++i) {
                // These are the Lagrange weights at 0 for nodes 0.4, 0.9 and 1.4: 1.26 / 0.5 =
                // 2.52, 0.56 / -0.25 = -2.24 and 0.36 / 0.5 = 0.72, summing to one. For a = 100, b
                // = 80 and c = 70 this gives 252 - 179.2 + 50.4 = 123.2.
                toe[kind][i] = 2.52 * a[i] - 2.24 * b[i] + 0.72 * c[i];
            }
        }
        // Resolves to the base four-tensor definition, which range-checks the toe tensors and sets
        // the record defined.
        SetDefinition(std::move(name), number, pressure, temperature, toe[0], toe[1], toe[2], toe[3]);
    });
}

void CPelnoFatigueReleveQuad::PrintReport(std::ostream& out) const
{
    static const char* const labels[kPointCount] = {
        "SijA at 0.4*thickness    : ", "SijmA at 0.4*thickness   : ", "SijlmA at 0.4*thickness  : ",
        "SijltA at 0.4*thickness  : ", "SijB at 0.9*thickness    : ", "SijmB at 0.9*thickness   : ",
        "SijlmB at 0.9*thickness  : ", "SijltB at 0.9*thickness  : ", "SijC at 1.4*thickness    : ",
        "SijmC at 1.4*thickness   : ", "SijlmC at 1.4*thickness  : ", "SijltC at 1.4*thickness  : "};
    out << '\n';
    out << ToReportText("Relevé quadratique numéro   : ") << GetNumber() << '\n';
    out << ToReportText("+++++++++++++++++++++++++++++ ") << '\n';
    out << ToReportText("Nom                         : ") << GetName() << '\n';
    out << ToReportText("Pression (MPa)              : ") << GetPressure() << '\n';
    out << ToReportText("Température (deg)           : ") << GetTemperature() << '\n';
    PrintStresses(out);
    for (std::size_t point = 0; point < kPointCount; ++point) {
        // point % 4 gives the tensor kind for the header, because each of A, B and C lists its
        // tensors in TensorKind order.
        PrintTensor(out, labels[point], static_cast<TensorKind>(point % 4), points_[point]);
    }
}

std::ostream& operator<<(std::ostream& out, const CPelnoFatigueReleveQuad& record)
{
    try {
        record.PrintReport(out);
    } catch (...) {
        // A failing report line must not stop the report.
    }
    return out;
}
