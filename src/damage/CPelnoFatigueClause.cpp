/*
 * Holds one damage request read from the card file: its study copy, the selected history, the
 * counting method and the criterion. It then runs the procedure that matches the history's type.
 * Read parses the cards up to *FIN_DOMMAGE and hands them to SetDefinition, which builds all four
 * objects or none. Damage counts the request in the run's results, dispatches through
 * DamageByKind, and attaches any error to the entry the request added. Every procedure follows the
 * same order: keep the entry, open the report, run into the shared result, then finish the report.
 */
#include "damage/CPelnoFatigueClause.h"

#include <boost/filesystem.hpp>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/UserLocale.h"
#include "damage/RunResults.h"
#include "damage/counting/CPelnoFatigueRainFlow.h"
#include "damage/counting/CPelnoFatigueReservoir.h"
#include "damage/criteria/CPelnoFatigueMises.h"
#include "damage/criteria/CPelnoFatigueTresca.h"
#include "damage/procedures/UWZoneDamage.h"
#include "damage/procedures/WeldDamage.h"
#include "damage/procedures/WeldThroatDamage.h"
#include "deck/BlockReader.h"
#include "deck/CPelnoFatigue.h"

namespace {

// Tells the run that a search has ended, on every way out of the request.
class SearchEnd {
public:
    // A null results pointer or an empty searchEnded callback makes the destructor do nothing.
    explicit SearchEnd(RunResults* results) : results_(results) { }
    SearchEnd(const SearchEnd&) = delete;
    SearchEnd& operator=(const SearchEnd&) = delete;
    ~SearchEnd()
    {
        if (results_ == nullptr || !results_->searchEnded) return;
        // The callback may run while another exception is unwinding the stack, so anything it
        // throws is swallowed here rather than escaping the destructor.
        try {
            results_->searchEnded();
        } catch (...) {
        }
    }

private:
    RunResults* results_;
};

}  // namespace

CPelnoFatigueClause::CPelnoFatigueClause() = default;
CPelnoFatigueClause::~CPelnoFatigueClause() = default;

// Leaves the clause with no definition and no report; DamageByKind would then raise BadHistory.
void CPelnoFatigueClause::Clear()
{
    study_.reset();
    history_.reset();
    countingMethod_.reset();
    criterion_.reset();
    outputFileName_.clear();
    outputDirectory_.clear();
    outputMode_ = kNoReport;
}

void CPelnoFatigueClause::Read(std::istream& input, std::string outputDirectory, const CPelnoFatigue& study)
{
    static const MethodLogName log("CPelnoFatigueClause::Read");
    Guarded(log, [&] {
        // The file name starts as a single blank when no *FICHIER_SORTIE card is given, and so
        // does the history name, which must be given before the block can end.
        std::string historyName = " ";
        std::string fileName = " ";
        // Without a *RESERVOIR or *RAINFLOW card, method keeps this initial value, and
        // SetDefinition raises NoCountingMethod unless it equals one of the two codes.
        std::int32_t method = 10;
        bool historyGiven = false;
        bool fileGiven = false;
        bool methodGiven = false;
        BlockReader block(input, log);
        // The loop ends only by returning at *FIN_DOMMAGE or by an exception raised from the
        // reader or the checks.
        for (;;) {
            const std::string& card = block.NextCard();
            if (IsCard(card, "*POINT_HISTORIQUE")) {
                block.Once(historyGiven);
                historyName = CardText(card);
            } else if (IsCard(card, "*FICHIER_SORTIE")) {
                block.Once(fileGiven);
                fileName = CardText(card);
            } else if (IsCard(card, "*RESERVOIR")) {
                block.Once(methodGiven);
                method = kReservoir;
            } else if (IsCard(card, "*RAINFLOW")) {
                block.Once(methodGiven);
                method = kRainFlow;
            } else if (IsCard(card, "*FIN_DOMMAGE")) {
                if (!historyGiven) log.Raise(ErrorCode::BadRequest);
                // Read always chooses the Tresca criterion; Mises can only be chosen through a
                // direct call to SetDefinition.
                SetDefinition(study, outputDirectory, fileName, historyName, kTresca, method);
                return;
            } else {
                block.Unknown();
            }
        }
    });
}

void CPelnoFatigueClause::SetDefinition(const CPelnoFatigue& study, std::string outputDirectory,
                                        std::string outputFileName, std::string historyName, std::int32_t criterion,
                                        std::int32_t countingMethod)
{
    static const MethodLogName log("CPelnoFatigueClause::SetDefinition");
    Guarded(log, [&] {
        // The old definition is dropped before the new one is built, so a failure never leaves a
        // mix of the old and new objects.
        study_.reset();
        history_.reset();
        countingMethod_.reset();
        criterion_.reset();
        try {
            study_ = std::make_unique<CPelnoFatigue>(study);
            // The history is taken from the clause's own copy of the study, not from the caller's
            // object.
            history_ = std::make_unique<CPelnoFatigueHistorique>(study_->GetHistory(historyName));
            countingMethodCode_ = countingMethod;
            criterionCode_ = criterion;
            if (countingMethod == kReservoir) {
                countingMethod_ = std::make_unique<CPelnoFatigueReservoir>();
            } else if (countingMethod == kRainFlow) {
                countingMethod_ = std::make_unique<CPelnoFatigueRainFlow>();
            } else {
                log.Raise(ErrorCode::NoCountingMethod);
            }
            if (criterion == kTresca) {
                criterion_ = std::make_unique<CPelnoFatigueTresca>();
            } else if (criterion == kMises) {
                criterion_ = std::make_unique<CPelnoFatigueMises>();
            } else {
                log.Raise(ErrorCode::NoCriterion);
            }
        } catch (...) {
            study_.reset();
            history_.reset();
            countingMethod_.reset();
            criterion_.reset();
            throw;
        }
        outputFileName_ = std::move(outputFileName);
        outputDirectory_ = std::move(outputDirectory);
    });
}

void CPelnoFatigueClause::Damage()
{
    static const MethodLogName log("CPelnoFatigueClause::Damage");
    // kept records the number of entries before this request, so the catch can tell whether this
    // request added one.
    RunResults* results = study_ ? study_->GetResults() : nullptr;
    const std::size_t kept = results != nullptr ? results->requests.size() : 0;
    // The count rises before the request runs, so KeepResult and SearchProgress see this request's
    // own number, which is 1 for the first.
    if (results != nullptr) ++results->requestCount;
    try {
        DamageByKind(log);
    } catch (const CExceptionPelnoFatigue& error) {
        // The error of a request whose result is kept goes with it.
        if (results != nullptr && results->requests.size() > kept) {
            results->requests.back().code = error.GetCode();
            results->requests.back().message = error.GetMessage() != nullptr ? error.GetMessage() : "";
        }
        throw;
    }
}

void CPelnoFatigueClause::DamageByKind(const MethodLogName& log)
{
    Guarded(log, [&] {
        // A clause that was never defined, or whose definition failed, raises BadHistory here
        // before any dereference.
        if (!history_) log.Raise(ErrorCode::BadHistory);
#ifdef PELNO_FUZZ_HISTORY_LIMIT
        // Fuzzing builds only: the search grows with the square of the records, so long
        // histories would make the fuzzer slow without reaching new code.
        if (history_->GetRecordCount() > PELNO_FUZZ_HISTORY_LIMIT) return;
#endif
        switch (history_->GetType()) {
        case CPelnoFatigueHistorique::kWeldType:
            DamageWeldCriticalPlane();
            break;
        case CPelnoFatigueHistorique::kThroatType:
            DamageWeldThroat();
            break;
        case CPelnoFatigueHistorique::kUWZoneType:
            DamageUWZoneCriticalPlane();
            break;
        default:
            log.Raise(ErrorCode::BadHistory);
        }
    });
}

std::string CPelnoFatigueClause::ReportPath() const
{
    static const MethodLogName log("CPelnoFatigueClause::GetFile");
    return Guarded(log, [&]() -> std::string {
        if (outputFileName_.empty()) log.Raise(ErrorCode::ReportUnavailable);
        // The report path is the directory text immediately followed by the file name. The
        // text must name an existing entry of any kind (450 otherwise). When it names a
        // directory without its final '/', plain concatenation would put the reports beside that
        // directory, under another name, while the run ends normally: they go inside it, as if
        // the '/' were there.
        std::string directory = outputDirectory_;
        // An empty directory leaves the path as the bare file name. Example: an existing directory
        // "out" and the file "r.txt" give "out/r.txt", while "out/" gives the same path unchanged.
        if (!directory.empty()) {
            boost::system::error_code error;
            const boost::filesystem::file_status status =
                boost::filesystem::status(boost::filesystem::path(directory), error);
            // The error_code overload reports failure through status, so a path that cannot be
            // queried counts as missing and raises OutputDirectoryUnavailable.
            if (!boost::filesystem::exists(status)) log.Raise(ErrorCode::OutputDirectoryUnavailable);
            if (boost::filesystem::is_directory(status) && directory.back() != '/') directory += '/';
        }
        return directory + outputFileName_;
    });
}

std::unique_ptr<std::ofstream> CPelnoFatigueClause::GetFile() const
{
    static const MethodLogName log("CPelnoFatigueClause::GetFile");
    return Guarded(log, [&]() -> std::unique_ptr<std::ofstream> {
        const std::string path = ReportPath();
        boost::system::error_code error;
        const bool present = boost::filesystem::exists(boost::filesystem::path(path), error);
        // Binary: line ends are written as single line feeds, whatever the platform.
        const std::ios::openmode mode =
            present ? std::ios::out | std::ios::app | std::ios::binary : std::ios::out | std::ios::binary;
        auto stream = std::make_unique<std::ofstream>(path, mode);
        stream->imbue(UserLocale());
        // A stream that fails to open raises ReportUnavailable; the caller never receives a bad
        // stream.
        if (!stream->good()) log.Raise(ErrorCode::ReportUnavailable);
        return stream;
    });
}

void CPelnoFatigueClause::FinishReport(const MethodLogName& log, std::unique_ptr<std::ofstream> report)
{
    // A null report, as in any mode other than kReport, leaves nothing to finish.
    if (!report) return;
    report->flush();
    // The state is read after the flush and before close, and fail() is checked again after close.
    // This catches both a failed write and a failed close.
    const bool written = report->good();
    report->close();
    if (!written || report->fail()) log.Raise(ErrorCode::ReportUnavailable);
}

RequestResult* CPelnoFatigueClause::KeepResult(int kind)
{
    RunResults* results = study_ ? study_->GetResults() : nullptr;
    // Returns null when the run keeps no results. The pointer refers to the last element of
    // requests and is only valid while no other entry is added to that vector.
    if (results == nullptr || !results->keep) return nullptr;
    RequestResult entry;
    // Uses the number that Damage has already raised, so the entry's number is this request's
    // number.
    entry.number = results->requestCount;
    entry.kind = static_cast<RequestResult::Kind>(kind);
    entry.historyName = history_->GetName();
    entry.zoneName = history_->GetZoneName();
    entry.reportFile = outputFileName_;
    entry.countingMethod = countingMethodCode_;
    entry.criterion = criterionCode_;
    results->requests.push_back(std::move(entry));
    return &results->requests.back();
}

std::function<void(std::size_t, std::size_t)> CPelnoFatigueClause::SearchProgress() const
{
    RunResults* results = study_ ? study_->GetResults() : nullptr;
    // An empty function means that no progress is reported.
    if (results == nullptr || !results->progress) return {};
    const std::size_t number = results->requestCount;
    // results and the request number are captured by value, so the callback reports under this
    // request's number even after later requests raise the count.
    return [results, number](std::size_t done, std::size_t total) { results->progress(number, done, total); };
}

std::unique_ptr<std::ofstream> CPelnoFatigueClause::OpenReport(RequestResult* kept) const
{
    if (outputMode_ != kReport) return nullptr;
    // The path is recorded before the file is opened, so an entry still shows where the report was
    // meant to go if opening fails.
    if (kept != nullptr) kept->reportPath = ReportPath();
    return GetFile();
}

// Each procedure: the entry of the request in the run's results first (so that an error
// before any computing is still told), the report opened, the procedure run into its result.
void CPelnoFatigueClause::DamageUWZoneCriticalPlane()
{
    static const MethodLogName log("CPelnoFatigueClause::DamageUWZoneCriticalPlane");
    Guarded(log, [&] {
        RequestResult* kept = KeepResult(static_cast<int>(RequestResult::Kind::UnweldedZone));
        // The result is shared with the entry before the procedure runs, so whatever it fills in
        // stays visible through the entry even if the procedure throws.
        auto result = std::make_shared<UWZoneDamageResult>();
        if (kept != nullptr) kept->unweldedZone = result;
        std::unique_ptr<std::ofstream> report = OpenReport(kept);
        UWZoneDamage procedure(log, *study_, *history_, *countingMethod_, *criterion_);
        // Progress and search-end reporting are attached only to the two critical-plane
        // procedures; DamageWeldThroat sets neither.
        procedure.Observe(kept != nullptr, SearchProgress());
        // Created after Observe, so searchEnded fires when this scope is left, whether RunInto
        // returns or throws.
        const SearchEnd searchEnd(study_->GetResults());
        procedure.RunInto(*result, report.get());
        FinishReport(log, std::move(report));
    });
}

void CPelnoFatigueClause::DamageWeldCriticalPlane()
{
    static const MethodLogName log("CPelnoFatigueClause::DamageWeldCriticalPlane");
    Guarded(log, [&] {
        RequestResult* kept = KeepResult(static_cast<int>(RequestResult::Kind::WeldSeam));
        auto result = std::make_shared<WeldDamageResult>();
        if (kept != nullptr) kept->weldSeam = result;
        std::unique_ptr<std::ofstream> report = OpenReport(kept);
        // The procedure intensifies the stresses of this request's own copy of the history.
        WeldDamage procedure(log, *study_, *history_, *countingMethod_, *criterion_);
        procedure.Observe(kept != nullptr, SearchProgress());
        const SearchEnd searchEnd(study_->GetResults());
        // FinishReport runs only if RunInto returned. If it threw, the stream is closed by its
        // destructor without the write check.
        procedure.RunInto(*result, report.get());
        FinishReport(log, std::move(report));
    });
}

void CPelnoFatigueClause::DamageWeldThroat()
{
    static const MethodLogName log("CPelnoFatigueClause::DamageWeldThroat");
    Guarded(log, [&] {
        RequestResult* kept = KeepResult(static_cast<int>(RequestResult::Kind::WeldThroat));
        auto result = std::make_shared<WeldThroatDamageResult>();
        if (kept != nullptr) kept->weldThroat = result;
        std::unique_ptr<std::ofstream> report = OpenReport(kept);
        WeldThroatDamage procedure(log, *study_, *history_, *countingMethod_, *criterion_);
        // No SearchEnd guard is set here, so this procedure never triggers searchEnded.
        procedure.RunInto(*result, report.get());
        FinishReport(log, std::move(report));
    });
}
