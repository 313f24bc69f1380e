/*
 * Keeps the library of fatigue classes, materials, unwelded-zone curves and weld classifications,
 * each in its own table keyed by name. Read fills the tables from a context file. The Add methods
 * let the data file extend a study's copy, and the Exist methods only test for a name. The Get
 * methods return copies, or raise a missing-name code. A duplicate name raises a code and leaves
 * the stored object in place. Classifications look up fatigue classes already in the table, so a
 * class must come before the classifications that use it, whether it is read or added.
 */
#include "deck/CPelnoFatigueContexte.h"

#include <fstream>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "deck/CardReader.h"
#include "deck/InputFile.h"
#include "deck/ReadPosition.h"

namespace {

// Inserts the object under its name, or raises the code when the name is already there (the
// stored object stays).
template <class Table, class Object>
void Insert(Table& table, const Object& object, std::int32_t duplicateCode, const MethodLogName& log)
{
    if (table.find(object.GetName()) != table.end()) log.Raise(duplicateCode);
    table.emplace(object.GetName(), object);
}

// A copy of the object of that name. The code is raised when the table has none, and Raise does
// not return, so the dereference runs only when the name was found.
template <class Table>
typename Table::mapped_type Find(const Table& table, const std::string& name, std::int32_t missingCode,
                                 const MethodLogName& log)
{
    const auto found = table.find(name);
    if (found == table.end()) log.Raise(missingCode);
    return found->second;
}

}  // namespace

// The tables are copied inside Guarded, under this constructor's log name.
CPelnoFatigueContexte::CPelnoFatigueContexte(const CPelnoFatigueContexte& source)
{
    static const MethodLogName log("CPelnoFatigueContexte::CPelnoFatigueContexte(&SourceObject)");
    Guarded(log, [&] {
        fatigueClasses_ = source.fatigueClasses_;
        materials_ = source.materials_;
        uwCurves_ = source.uwCurves_;
        weldDetails_ = source.weldDetails_;
    });
}

CPelnoFatigueContexte& CPelnoFatigueContexte::operator=(const CPelnoFatigueContexte& source)
{
    static const MethodLogName log("CPelnoFatigueContexte::operator=");
    return Guarded(log, [&]() -> CPelnoFatigueContexte& {
        // Assigning an object to itself copies nothing.
        if (this != &source) {
            fatigueClasses_ = source.fatigueClasses_;
            materials_ = source.materials_;
            uwCurves_ = source.uwCurves_;
            weldDetails_ = source.weldDetails_;
        }
        return *this;
    });
}

// All four tables are emptied; nothing else is held.
void CPelnoFatigueContexte::Clear()
{
    fatigueClasses_.clear();
    materials_.clear();
    uwCurves_.clear();
    weldDetails_.clear();
}

std::int32_t CPelnoFatigueContexte::Read(const std::string& path)
{
    // The stream is local, so it is closed when Read returns. The tables are not cleared first: a
    // second Read adds to them, and a name given again raises its duplicate code.
    return EntryGuarded([&] {
        static const MethodLogName log("CPelnoFatigueContexte::Read");
        std::ifstream input;
        OpenCardFile(input, path);
        // A path that is missing or a directory leaves the stream closed, and it takes this code
        // too.
        if (!input.is_open()) log.Raise(ErrorCode::ContextUnavailable);
        // Lines are counted against this path while the library is read, so a stop is reported at
        // its card.
        const ReadPosition::Reading position(input, path);
        // Only the four kinds of the library; anything else is an unknown card.
        ReadCardFile(input, log, [&](const CardLine& line) {
            if (IsCard(line.text, "*CLASSE")) {
                ReadFatigueClass(input, line.buffer, log);
            } else if (IsCard(line.text, "*MATERIAU")) {
                ReadMaterial(input, line.buffer, log);
            } else if (IsCard(line.text, "*UWCOURBE")) {
                ReadUWCurve(input, line.buffer, log);
            } else if (IsCard(line.text, "*CLASSIFICATION")) {
                ReadWeldDetail(input, line.buffer, log);
            } else {
                // A data-file card such as "*COMPOSANT" is unknown here, so it raises code 40.
                return false;
            }
            return true;
        });
    });
}

// The Read helpers raise under Read's log name; the Add methods below use their own names inside
// Guarded.
void CPelnoFatigueContexte::ReadFatigueClass(std::istream& input, const std::string& header, const MethodLogName& log)
{
    CPelnoFatigueClasse fatigueClass;
    fatigueClass.Read(input, header);
    Insert(fatigueClasses_, fatigueClass, ErrorCode::ClassExists, log);
}

void CPelnoFatigueContexte::ReadMaterial(std::istream& input, const std::string& header, const MethodLogName& log)
{
    CPelnoFatigueMateriau material;
    material.Read(input, header);
    Insert(materials_, material, ErrorCode::MaterialExists, log);
}

void CPelnoFatigueContexte::ReadUWCurve(std::istream& input, const std::string& header, const MethodLogName& log)
{
    CPelnoFatigueUWCourbe curve;
    curve.Read(input, header);
    Insert(uwCurves_, curve, ErrorCode::CurveExists, log);
}

void CPelnoFatigueContexte::ReadWeldDetail(std::istream& input, const std::string& header, const MethodLogName& log)
{
    CPelnoFatigueClassification classification;
    // Only the classes already in the table are visible, so the order within the context file
    // matters.
    classification.Read(input, header, fatigueClasses_);
    Insert(weldDetails_, classification, ErrorCode::ClassificationExists, log);
}

void CPelnoFatigueContexte::AddFatigueClass(CPelnoFatigueClasse fatigueClass)
{
    static const MethodLogName log("CPelnoFatigueContexte::AddFatigueClass");
    Guarded(log, [&] { Insert(fatigueClasses_, fatigueClass, ErrorCode::ClassExists, log); });
}

// Tests only, with no error and no copy; the Get methods raise instead.
bool CPelnoFatigueContexte::ClassExist(std::string name) const
{
    return fatigueClasses_.find(name) != fatigueClasses_.end();
}

CPelnoFatigueClasse CPelnoFatigueContexte::GetClass(std::string name) const
{
    static const MethodLogName log("CPelnoFatigueContexte::GetClass");
    return Guarded(log, [&] { return Find(fatigueClasses_, name, ErrorCode::ClassMissing, log); });
}

void CPelnoFatigueContexte::AddMaterial(CPelnoFatigueMateriau material)
{
    static const MethodLogName log("CPelnoFatigueContexte::AddMaterial");
    Guarded(log, [&] { Insert(materials_, material, ErrorCode::MaterialExists, log); });
}

bool CPelnoFatigueContexte::MaterialExist(std::string name) const
{
    return materials_.find(name) != materials_.end();
}

CPelnoFatigueMateriau CPelnoFatigueContexte::GetMaterial(std::string name) const
{
    static const MethodLogName log("CPelnoFatigueContexte::GetMaterial");
    return Guarded(log, [&] { return Find(materials_, name, ErrorCode::MaterialMissing, log); });
}

void CPelnoFatigueContexte::AddUWCurve(CPelnoFatigueUWCourbe curve)
{
    static const MethodLogName log("CPelnoFatigueContexte::AddUWCurve");
    Guarded(log, [&] { Insert(uwCurves_, curve, ErrorCode::CurveExists, log); });
}

bool CPelnoFatigueContexte::UWCurveExist(std::string name) const
{
    return uwCurves_.find(name) != uwCurves_.end();
}

CPelnoFatigueUWCourbe CPelnoFatigueContexte::GetUWCurve(std::string name) const
{
    static const MethodLogName log("CPelnoFatigueContexte::GetUWCurve");
    return Guarded(log, [&] { return Find(uwCurves_, name, ErrorCode::CurveMissing, log); });
}

void CPelnoFatigueContexte::AddWeldDetail(CPelnoFatigueClassification classification)
{
    static const MethodLogName log("CPelnoFatigueContexte::AddWeldDetail");
    Guarded(log, [&] { Insert(weldDetails_, classification, ErrorCode::ClassificationExists, log); });
}

bool CPelnoFatigueContexte::WeldDetailExist(std::string name) const
{
    return weldDetails_.find(name) != weldDetails_.end();
}

CPelnoFatigueClassification CPelnoFatigueContexte::GetWeldDetail(std::string name) const
{
    static const MethodLogName log("CPelnoFatigueContexte::GetWeldDetail");
    return Guarded(log, [&] { return Find(weldDetails_, name, ErrorCode::ClassificationMissing, log); });
}
