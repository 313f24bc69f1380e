/*
 * Keeps a named stress history tied to one zone, either an unwelded zone or a weld (bead or
 * throat), together with the stress records that make it up. Each record is owned through an Entry
 * that pairs a kind tag with a pointer to the base record class. Copying and printing use the tag
 * to reach the concrete class, and AsKind's dynamic_cast checks that tag and object agree. Read
 * numbers the record blocks as it meets them. SetDefinition then checks the zone against the
 * matching table and deep-copies the records, as the copy constructor and assignment also do.
 */
#include "stress/CPelnoFatigueHistorique.h"

#include <limits>
#include <utility>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/ReportText.h"
#include "deck/BlockReader.h"
#include "deck/CardReader.h"
#include "stress/CPelnoFatigueReleveLin.h"
#include "stress/CPelnoFatigueReleveQuad.h"

namespace {

// A history holds at least this many records.
constexpr std::size_t kMinimumRecords = 3;

// The record of an entry as the class of the entry's kind; code 210 when it is not one.
template <class Record>
const Record& AsKind(const CPelnoFatigueReleve& record, const MethodLogName& log)
{
    // Only a tag that disagrees with the stored object's class fails here, so the code raised is
    // InternalError and not a data-file code.
    const Record* typed = dynamic_cast<const Record*>(&record);
    if (typed == nullptr) log.Raise(ErrorCode::InternalError);
    return *typed;
}

}  // namespace

const CPelnoFatigueReleve& CPelnoFatigueHistorique::Entry::GetRecord() const
{
    static const MethodLogName log("CPelnoFatigueHistorique::Entry::GetRecord");
    // An entry holding no record raises InternalError instead of handing out a reference through a
    // null pointer.
    if (!record_) log.Raise(ErrorCode::InternalError);
    return *record_;
}

CPelnoFatigueReleve& CPelnoFatigueHistorique::Entry::GetRecord()
{
    static const MethodLogName log("CPelnoFatigueHistorique::Entry::GetRecord");
    if (!record_) log.Raise(ErrorCode::InternalError);
    return *record_;
}

CPelnoFatigueHistorique::CPelnoFatigueHistorique(const CPelnoFatigueHistorique& source)
{
    static const MethodLogName log("CPelnoFatigueHistorique::CPelnoFatigueHistorique(&Source)");
    Guarded(log, [&] {
        // The records are rebuilt one by one through CopyRecords, so the new history owns its own
        // objects and shares none with the source.
        records_ = CopyRecords(source.records_, log);
        defined_ = source.defined_;
        name_ = source.name_;
        zoneName_ = source.zoneName_;
        type_ = source.type_;
    });
}

CPelnoFatigueHistorique& CPelnoFatigueHistorique::operator=(const CPelnoFatigueHistorique& source)
{
    static const MethodLogName log("CPelnoFatigueHistorique::operator=");
    return Guarded(log, [&]() -> CPelnoFatigueHistorique& {
        if (this == &source) return *this;
        // Copied whole before anything is replaced.
        RecordTable records = CopyRecords(source.records_, log);
        std::string name = source.name_;
        std::string zoneName = source.zoneName_;
        // Everything that can fail is built in locals first, so a code raised inside CopyRecords
        // leaves this history unchanged.
        records_ = std::move(records);
        name_ = std::move(name);
        zoneName_ = std::move(zoneName);
        type_ = source.type_;
        defined_ = source.defined_;
        return *this;
    });
}

CPelnoFatigueHistorique::RecordTable CPelnoFatigueHistorique::CopyRecords(const RecordTable& records,
                                                                          const MethodLogName& log)
{
    // Each record is copied through its concrete class, chosen by the tag, so a linear or
    // quadratic record keeps its own type and fields; a copy through the base class alone would
    // keep only the base part.
    RecordTable copy;
    for (const auto& [number, entry] : records) {
        const CPelnoFatigueReleve& record = entry.GetRecord();
        std::unique_ptr<CPelnoFatigueReleve> made;
        switch (entry.GetKind()) {
        case kPlainRecord:
            made = std::make_unique<CPelnoFatigueReleve>(record);
            break;
        case kLinearRecord:
            made = std::make_unique<CPelnoFatigueReleveLin>(AsKind<CPelnoFatigueReleveLin>(record, log));
            break;
        case kQuadraticRecord:
            made = std::make_unique<CPelnoFatigueReleveQuad>(AsKind<CPelnoFatigueReleveQuad>(record, log));
            break;
        default:
            // A tag outside the three kinds is an internal fault.
            log.Raise(ErrorCode::InternalError);
        }
        // The copy keeps each record's number and kind, so a number taken from the original finds
        // the matching record in the copy.
        copy.emplace(number, Entry(entry.GetKind(), std::move(made)));
    }
    return copy;
}

CPelnoFatigueReleve& CPelnoFatigueHistorique::GetRecord(std::int32_t number)
{
    static const MethodLogName log("CPelnoFatigueHistorique::GetRecord");
    return Guarded(log, [&]() -> CPelnoFatigueReleve& {
        const auto entry = records_.find(number);
        // Numbers are the ones Read gave; a number with no record raises InternalError rather than
        // a data-file code.
        if (entry == records_.end()) log.Raise(ErrorCode::InternalError);
        return entry->second.GetRecord();
    });
}

const CPelnoFatigueReleve& CPelnoFatigueHistorique::GetRecord(std::int32_t number) const
{
    static const MethodLogName log("CPelnoFatigueHistorique::GetRecord");
    return Guarded(log, [&]() -> const CPelnoFatigueReleve& {
        const auto entry = records_.find(number);
        if (entry == records_.end()) log.Raise(ErrorCode::InternalError);
        return entry->second.GetRecord();
    });
}

void CPelnoFatigueHistorique::Read(std::istream& input, const std::string& cardLine, const UWZoneTable& uwZones,
                                   const WeldTable& welds)
{
    static const MethodLogName log("CPelnoFatigueHistorique::Read");
    Guarded(log, [&] {
        const std::string name = HeaderName(cardLine);
        std::string zoneName = " ";
        // The type stays kUnknownType until a zone card is read, and *FIN_HISTORIQUE refuses the
        // block when none was.
        std::int32_t type = kUnknownType;
        bool zoneGiven = false;
        RecordTable records;
        std::int32_t number = 0;

        // A record block of the given kind, numbered in reading order whatever its kind.
        const auto readRecord = [&](std::int32_t kind, std::unique_ptr<CPelnoFatigueReleve> record,
                                    const std::string& card) {
            // Testing before the increment keeps the int32 counter from overflowing, so the last
            // number that can be given is the maximum minus one.
            if (number == std::numeric_limits<std::int32_t>::max()) log.Raise(ErrorCode::BadHistory);
            record->Read(input, card, number);
            records.emplace(number, Entry(kind, std::move(record)));
            // With *RELEVE, *RELEVELIN, *RELEVE the records get 0 plain, 1 linear and 2 plain.
            ++number;
        };
        // The zone group: one card of the three, once.
        const auto zoneCard = [&](std::int32_t kind, const std::string& card) {
            if (zoneGiven) log.Raise(ErrorCode::MisplacedCard);
            zoneGiven = true;
            zoneName = CardText(card);
            type = kind;
        };

        BlockReader block(input, log);
        for (;;) {
            const std::string& card = block.NextCard();
            if (IsCard(card, "*HISTORIQUE_UWZONE")) {
                zoneCard(kUWZoneType, card);
            } else if (IsCard(card, "*HISTORIQUE_CORDON")) {
                zoneCard(kWeldType, card);
            } else if (IsCard(card, "*HISTORIQUE_GORGE")) {
                zoneCard(kThroatType, card);
            } else if (IsCard(card, "*RELEVE") && card.at(7) == ' ') {
                // The plain record's card is followed by a blank, which sets it apart from
                // "*RELEVELIN" and "*RELEVEQUAD"; at() fails on the keyword alone, an unknown
                // failure as for the record's own cards.
                readRecord(kPlainRecord, std::make_unique<CPelnoFatigueReleve>(), card);
            } else if (IsCard(card, "*RELEVELIN")) {
                readRecord(kLinearRecord, std::make_unique<CPelnoFatigueReleveLin>(), card);
            } else if (IsCard(card, "*RELEVEQUAD")) {
                readRecord(kQuadraticRecord, std::make_unique<CPelnoFatigueReleveQuad>(), card);
            } else if (IsCard(card, "*FIN_HISTORIQUE")) {
                // A block with no zone card or with fewer than three records raises BadHistory
                // before anything is stored.
                if (!zoneGiven || records.size() < kMinimumRecords) log.Raise(ErrorCode::BadHistory);
                // SetDefinition takes the table by reference and copies it again; the local table
                // is dropped on return.
                SetDefinition(uwZones, welds, name, zoneName, type, records);
                return;
            } else {
                block.Unknown();
            }
        }
    });
}

void CPelnoFatigueHistorique::SetDefinition(const UWZoneTable& uwZones, const WeldTable& welds, std::string name,
                                            std::string zoneName, std::int32_t type, const RecordTable& records)
{
    static const MethodLogName log("CPelnoFatigueHistorique::SetDefinition");
    Guarded(log, [&] {
        // The history is marked undefined first, so a raised code leaves it undefined even though
        // its earlier fields stay in place.
        defined_ = false;
        bool zoneKnown = false;
        // Bead and throat histories both look their zone up among the welds, and an unwelded
        // history among the unwelded zones; any other type leaves zoneKnown false and is refused.
        if (type == kWeldType || type == kThroatType) {
            zoneKnown = welds.find(zoneName) != welds.end();
        } else if (type == kUWZoneType) {
            zoneKnown = uwZones.find(zoneName) != uwZones.end();
        }
        if (name == " " || !zoneKnown) log.Raise(ErrorCode::BadHistory);

        // The caller's table is deep-copied and keeps its own records; the copy is made before any
        // field changes.
        RecordTable copy = CopyRecords(records, log);
        name_ = std::move(name);
        zoneName_ = std::move(zoneName);
        type_ = type;
        records_ = std::move(copy);
        defined_ = true;
    });
}

void CPelnoFatigueHistorique::PrintReport(std::ostream& out) const
{
    static const MethodLogName log("CPelnoFatigueHistorique std::ofstream operator<<");
    // The type is printed as its number, followed by this legend of the values.
    static const char* const legend[4] = {
        "                                               10-->inconnu",
        "                                               20-->pour une zone soudée",
        "                                               30-->pour une zone non soudée",
        "                                               40-->pour une gorge de cordon",
    };
    out << '\n';
    out << ToReportText("Nom de l'historique de contraintes           : ") << name_ << '\n';
    out << ToReportText("Nom de la zone (cordon, UW , gorge) associée : ") << zoneName_ << '\n';
    out << ToReportText("Type de l'historique                         : ") << type_ << '\n';
    for (const char* line : legend) out << ToReportText(line) << '\n';
    out << ToReportText("Nombre de relevés de contraintes stockés     : ") << records_.size() << '\n';
    out << '\n';
    // Each record is printed through its concrete class, chosen by the tag, so the derived printer
    // shows the linear or quadratic data; AsKind raises if tag and object disagree.
    for (const auto& [number, entry] : records_) {
        const CPelnoFatigueReleve& record = entry.GetRecord();
        switch (entry.GetKind()) {
        case kPlainRecord:
            out << record;
            break;
        case kLinearRecord:
            out << AsKind<CPelnoFatigueReleveLin>(record, log);
            break;
        case kQuadraticRecord:
            out << AsKind<CPelnoFatigueReleveQuad>(record, log);
            break;
        default:
            log.Raise(ErrorCode::InternalError);
        }
        out << '\n';
    }
    out << '\n';
}

std::ostream& operator<<(std::ostream& out, const CPelnoFatigueHistorique& history)
{
    static const MethodLogName log("CPelnoFatigueHistorique std::ofstream operator<<");
    return Guarded(log, [&]() -> std::ostream& {
        // PrintReport has no guard of its own, so a code raised in it, such as a tag mismatch,
        // reaches this operator's Guarded call.
        history.PrintReport(out);
        return out;
    });
}
