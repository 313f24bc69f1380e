/*
 * Holds the study read from the data file and runs its damage requests. SetInputFile opens the
 * file, and SetContext and SetOutputDirectory set what Read builds on. During Read the card
 * handlers add to the study's own copy of the context, and each "*DOMMAGE" block is run at once
 * with the output directory as it then stands. Components, welds, unwelded zones and histories are
 * stored by name, and a repeated name raises a code. The getters return copies, or raise a
 * missing-name code.
 */
#include "deck/CPelnoFatigue.h"

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/UserLocale.h"
#include "damage/CPelnoFatigueClause.h"
#include "deck/CardReader.h"
#include "deck/InputFile.h"
#include "deck/ReadPosition.h"

namespace {

// Stores the object under its name, or raises the code when the name is already there (the
// earlier object stays).
template <class Table, class Object>
void Store(Table& table, const Object& object, std::int32_t duplicateCode, const MethodLogName& log)
{
    // Raise does not return here, so emplace runs only for a new name.
    if (table.find(object.GetName()) != table.end()) log.Raise(duplicateCode);
    table.emplace(object.GetName(), object);
}

// A copy of the object of that name, or the code when the table has none.
template <class Table>
typename Table::mapped_type Find(const Table& table, const std::string& name, std::int32_t missingCode,
                                 const MethodLogName& log)
{
    const auto found = table.find(name);
    if (found == table.end()) log.Raise(missingCode);
    // Reached only when the name was found, since Raise leaves on a miss.
    return found->second;
}

}  // namespace

// input_ is left out and takes its default closed state; results_ is copied as the same pointer.
CPelnoFatigue::CPelnoFatigue(const CPelnoFatigue& source)
    : components_(source.components_), welds_(source.welds_), uwZones_(source.uwZones_), histories_(source.histories_),
      context_(source.context_), inputPath_(source.inputPath_), outputDirectory_(source.outputDirectory_),
      results_(source.results_)
{
}

std::int32_t CPelnoFatigue::SetInputFile(const std::string& path)
{
    return EntryGuarded([&] {
        static const MethodLogName log("CPelnoFatigue::SetInputFile");
        // The path is kept even when the open fails; Read hands it to the read position for its
        // line reports.
        inputPath_ = path;
        // OpenCardFile closes any file already open, so a second call replaces the first file.
        OpenCardFile(input_, path);
        if (!input_.is_open()) log.Raise(ErrorCode::DataUnavailable);
        // The imbue follows the open, so every value read from this stream is parsed with the
        // user's locale.
        input_.imbue(UserLocale());
    });
}

std::int32_t CPelnoFatigue::SetContext(const CPelnoFatigueContexte& library)
{
    return EntryGuarded([&] {
        // This replaces the library rather than merging it. A call after Read drops the classes,
        // materials, curves and classifications that the data file added.
        context_.Clear();
        context_ = library;
    });
}

std::int32_t CPelnoFatigue::SetOutputDirectory(const std::string& path)
{
    return EntryGuarded([&] { outputDirectory_ = path; });
}

std::int32_t CPelnoFatigue::Read()
{
    return EntryGuarded([&] {
        static const MethodLogName log("CPelnoFatigue::Read");
        // Read needs a successful SetInputFile; a failed or missing open gives the same code.
        if (!input_.is_open()) log.Raise(ErrorCode::DataUnavailable);
        // The stream is registered for line counting until Read leaves, whether it returns or
        // raises.
        const ReadPosition::Reading position(input_, inputPath_);
        // One request object, reused for every "*DOMMAGE" block.
        CPelnoFatigueClause request;
        // A line the handler refuses falls back to ReadCardFile, which skips it when ignorable and
        // raises code 40 otherwise.
        ReadCardFile(input_, log, [&](const CardLine& line) { return ReadCard(line, log, request); });
    });
}

CPelnoFatigueComposant CPelnoFatigue::GetComponent(std::string name) const
{
    static const MethodLogName log("CPelnoFatigue::GetComponent");
    // The missing-name codes are given as bare numbers here, not as ErrorCode names.
    return Guarded(log, [&] { return Find(components_, name, 380, log); });
}

CPelnoFatigueHistorique CPelnoFatigue::GetHistory(std::string name) const
{
    static const MethodLogName log("CPelnoFatigue::GetHistory");
    return Guarded(log, [&] { return Find(histories_, name, 300, log); });
}

CPelnoFatigueUWZone CPelnoFatigue::GetUWZone(std::string name) const
{
    static const MethodLogName log("CPelnoFatigue::GetUWZone");
    return Guarded(log, [&] { return Find(uwZones_, name, 370, log); });
}

CPelnoFatigueCordon CPelnoFatigue::GetWeld(std::string name) const
{
    static const MethodLogName log("CPelnoFatigue::GetWeld");
    return Guarded(log, [&] { return Find(welds_, name, 360, log); });
}

bool CPelnoFatigue::ReadCard(const CardLine& line, const MethodLogName& log, CPelnoFatigueClause& request)
{
    // The keywords are tested in this order, the first prefix match winning.
    const std::string& card = line.text;
    if (IsCard(card, "*CLASSE")) {
        CPelnoFatigueClasse fatigueClass;
        fatigueClass.Read(input_, line.buffer);
        context_.AddFatigueClass(fatigueClass);
    } else if (IsCard(card, "*COMPOSANT")) {
        CPelnoFatigueComposant component;
        // A component resolves its material in the context, so the "*MATERIAU" block must come
        // earlier in the file or in the library.
        component.Read(input_, line.buffer, context_.GetMaterials());
        Store(components_, component, ErrorCode::ComponentExists, log);
    } else if (IsCard(card, "*HISTORIQUE")) {
        CPelnoFatigueHistorique history;
        // A history resolves zones and welds already stored, so those blocks must precede it.
        history.Read(input_, line.buffer, uwZones_, welds_);
        Store(histories_, history, ErrorCode::HistoryExists, log);
    } else if (IsCard(card, "*MATERIAU")) {
        CPelnoFatigueMateriau material;
        material.Read(input_, line.buffer);
        context_.AddMaterial(material);
    } else if (IsCard(card, "*UWCOURBE")) {
        CPelnoFatigueUWCourbe curve;
        curve.Read(input_, line.buffer);
        context_.AddUWCurve(curve);
    } else if (IsCard(card, "*UWZONE")) {
        CPelnoFatigueUWZone zone;
        // A zone needs its components and the context's curves to be read first.
        zone.Read(input_, line.buffer, components_, context_);
        Store(uwZones_, zone, ErrorCode::ZoneExists, log);
    } else if (IsCard(card, "*CORDON")) {
        CPelnoFatigueCordon weld;
        // A weld needs its components and the weld classifications to be read first.
        weld.Read(input_, line.buffer, components_, context_.GetWeldDetails());
        Store(welds_, weld, ErrorCode::WeldExists, log);
    } else if (IsCard(card, "*CLASSIFICATION")) {
        CPelnoFatigueClassification classification;
        // A classification looks up fatigue classes, so the "*CLASSE" blocks must come before it.
        classification.Read(input_, line.buffer, context_.GetFatigueClasses());
        context_.AddWeldDetail(classification);
    } else if (IsCard(line.text, "*DOMMAGE")) {
        // Executed at once, on a copy of the study as it stands at this line: a request sees
        // exactly the objects defined above it, and its report is complete before the next
        // line is read.
        request.Clear();
        request.Read(input_, outputDirectory_, *this);
        // The request is set to report mode just before Damage, after Read has filled it.
        request.SetOutputMode(CPelnoFatigueClause::kReport);
        request.Damage();
        // Clearing after the run means the request holds nothing of this block while the next
        // lines are read.
        request.Clear();
    } else {
        // False hands the line back to ReadCardFile.
        return false;
    }
    return true;
}
