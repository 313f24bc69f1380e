#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "app/MethodLogName.h"
#include "damage/counting/CPelnoFatigueCountingMethod.h"
#include "damage/criteria/CPelnoFatiguePlasticityCriteria.h"
#include "stress/CPelnoFatigueHistorique.h"

class CPelnoFatigue;
struct RequestResult;

// One damage request ("*DOMMAGE" block): the history to compute, the report file and the
// cycle-counting method. It freezes a copy of the study and of the history when it is
// defined, and Damage hands it to the procedure of the history's kind.
class CPelnoFatigueClause {
public:
    // Output modes.
    static constexpr std::int32_t kNoReport = 10;
    static constexpr std::int32_t kReport = 20;
    // Counting-method and plasticity-criterion codes.
    static constexpr std::int32_t kReservoir = 20;
    static constexpr std::int32_t kRainFlow = 30;
    static constexpr std::int32_t kTresca = 20;
    static constexpr std::int32_t kMises = 30;

    CPelnoFatigueClause();
    ~CPelnoFatigueClause();
    CPelnoFatigueClause(const CPelnoFatigueClause&) = delete;
    CPelnoFatigueClause& operator=(const CPelnoFatigueClause&) = delete;

    // Releases the study copy, the history copy, the method and the criterion; empties both
    // texts; output mode back to 10.
    void Clear();

    // Reads the block after the "*DOMMAGE" card up to "*FIN_DOMMAGE" and defines the request
    // on a copy of the study as it is now.
    void Read(std::istream& input, std::string outputDirectory, const CPelnoFatigue& study);

    void SetDefinition(const CPelnoFatigue& study, std::string outputDirectory, std::string outputFileName,
                       std::string historyName, std::int32_t criterion, std::int32_t countingMethod);

    void SetOutputMode(std::int32_t mode) { outputMode_ = mode; }
    std::int32_t GetOutputMode() const { return outputMode_; }

    // Runs the procedure of the history's kind.
    void Damage();

    // Opens the report file (appended to when it exists) with the user's locale on it; the
    // caller owns the stream. Raises 290 (no file name, cannot open) and 450 (no directory).
    std::unique_ptr<std::ofstream> GetFile() const;
    // The path GetFile opens: the directory text followed by the file name, inside the
    // directory when the text names one without its final '/'. Raises 290 (no file name) and
    // 450 (the text names nothing).
    std::string ReportPath() const;

    void DamageUWZoneCriticalPlane();
    void DamageWeldCriticalPlane();
    void DamageWeldThroat();

    const CPelnoFatigue* GetStudy() const { return study_.get(); }
    const CPelnoFatigueHistorique* GetHistory() const { return history_.get(); }
    const std::string& GetOutputFileName() const { return outputFileName_; }
    const std::string& GetOutputDirectory() const { return outputDirectory_; }

private:
    void DamageByKind(const MethodLogName& log);

    // Closes a report the procedure has finished writing: a report that could not be written
    // completely (full disk, file become unwritable) is code 290, not a normal end.
    static void FinishReport(const MethodLogName& log, std::unique_ptr<std::ofstream> report);

    // The entry of this request in the run's results, when the run keeps them (else null).
    RequestResult* KeepResult(int kind);
    // The report file in report mode (its path told to the kept result), else none.
    std::unique_ptr<std::ofstream> OpenReport(RequestResult* kept) const;
    // The progress of this request's search as the run wants it told (empty: not told).
    std::function<void(std::size_t, std::size_t)> SearchProgress() const;

    std::unique_ptr<CPelnoFatigue> study_;
    std::unique_ptr<CPelnoFatigueHistorique> history_;
    std::unique_ptr<CPelnoFatigueCountingMethod> countingMethod_;
    std::unique_ptr<CPelnoFatiguePlasticityCriteria> criterion_;
    std::string outputFileName_;
    std::string outputDirectory_;
    std::int32_t outputMode_ = kNoReport;
    std::int32_t countingMethodCode_ = 10;
    std::int32_t criterionCode_ = 10;
};
