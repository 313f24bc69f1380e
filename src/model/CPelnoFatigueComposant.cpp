/*
 * Reads, validates, copies and prints vessel components. Read gathers the cards of one block into
 * locals seeded with the same defaults as the members. It maps the *TYPE word to a kind constant
 * and takes thickness, roughness and external pressure, in that order, from the *PARAMETRE card.
 * At *FIN_COMPOSANT it requires type, parameters and material before calling SetDefinition.
 * SetDefinition checks the values before assigning any member, so the material table must already
 * hold the named material when Read is called.
 */
#include "model/CPelnoFatigueComposant.h"

#include <limits>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/ReportText.h"
#include "deck/BlockReader.h"
#include "deck/CardReader.h"
#include "deck/CardValues.h"

CPelnoFatigueComposant::CPelnoFatigueComposant(const CPelnoFatigueComposant& source)
{
    static const MethodLogName log("CPelnoFatigueComposant::CPelnoFatigueComposant(&SourceObject)");
    Guarded(log, [&] { CopyFrom(source); });
}

CPelnoFatigueComposant& CPelnoFatigueComposant::operator=(const CPelnoFatigueComposant& source)
{
    static const MethodLogName log("CPelnoFatigueComposant::operator=");
    return Guarded(log, [&]() -> CPelnoFatigueComposant& {
        if (this != &source) CopyFrom(source);
        return *this;
    });
}

void CPelnoFatigueComposant::CopyFrom(const CPelnoFatigueComposant& source)
{
    defined_ = source.defined_;
    name_ = source.name_;
    type_ = source.type_;
    comment_ = source.comment_;
    thickness_ = source.thickness_;
    roughness_ = source.roughness_;
    externalPressure_ = source.externalPressure_;
    materialName_ = source.materialName_;
}

void CPelnoFatigueComposant::Read(std::istream& input, const std::string& header, const MaterialTable& materials)
{
    static const MethodLogName log("CPelnoFatigueComposant::Read");
    Guarded(log, [&] {
        const std::string name = HeaderName(header);
        std::string comment = " ";
        std::int32_t type = kUnknownType;
        // lowest() is the same value as the member default, and the thickness range test in
        // SetDefinition rejects it.
        double thickness = std::numeric_limits<double>::lowest();
        // Starts at the same 200 µm that SetDefinition substitutes for a negligible roughness.
        double roughness = 200.0;
        double externalPressure = std::numeric_limits<double>::lowest();
        std::string materialName = " ";
        bool commentGiven = false;
        bool typeGiven = false;
        bool parametersGiven = false;
        bool materialGiven = false;

        BlockReader block(input, log);
        for (;;) {
            const std::string& card = block.NextCard();
            if (IsCard(card, "*COMMENTAIRE")) {
                block.Once(commentGiven);
                comment = CardText(card);
            } else if (IsCard(card, "*TYPE")) {
                block.Once(typeGiven);
                CardValues values(card);
                std::string word;
                // A *TYPE card with no word fails here; a word other than the three exact
                // upper-case ones fails below.
                if (!values.NextWord(word)) log.Raise(ErrorCode::BadComponent);
                if (word == "GENERAL") {
                    type = kGeneralType;
                } else if (word == "TOLE_CYLINDRE") {
                    type = kCylinderType;
                } else if (word == "TOLE_SPHERE") {
                    type = kSphereType;
                } else {
                    log.Raise(ErrorCode::BadComponent);
                }
            } else if (IsCard(card, "*PARAMETRE")) {
                block.Once(parametersGiven);
                CardValues values(card);
                // Three numbers in a fixed order: thickness, roughness, external pressure; each
                // one is read with the component error code.
                thickness = values.Number(ErrorCode::BadComponent, log);
                roughness = values.Number(ErrorCode::BadComponent, log);
                externalPressure = values.Number(ErrorCode::BadComponent, log);
            } else if (IsCard(card, "*COMPOSANT_MATERIAU")) {
                block.Once(materialGiven);
                materialName = CardText(card);
            } else if (IsCard(card, "*FIN_COMPOSANT")) {
                // The comment is the only optional card; a block without type, parameters or
                // material is rejected.
                if (!typeGiven || !parametersGiven || !materialGiven) log.Raise(ErrorCode::BadComponent);
                SetDefinition(materials, name, type, comment, thickness, roughness, externalPressure, materialName);
                return;
            } else {
                block.Unknown();
            }
        }
    });
}

void CPelnoFatigueComposant::SetDefinition(const MaterialTable& materials, std::string name, std::int32_t type,
                                           std::string comment, double thickness, double roughness,
                                           double externalPressure, std::string materialName)
{
    static const MethodLogName log("CPelnoFatigueComposant::SetDefinition");
    Guarded(log, [&] {
        if (name == " ") log.Raise(ErrorCode::BadComponent);
        // Repeats the kind check for direct callers, so kUnknownType or any other value is
        // refused.
        if (type != kGeneralType && type != kCylinderType && type != kSphereType) {
            log.Raise(ErrorCode::BadComponent);
        }
        if (materials.find(materialName) == materials.end()) log.Raise(ErrorCode::BadComponent);
        // The test is written negated so that NaN fails too; for example, 0.4 mm is rejected,
        // while 0.5 and 1000 mm are accepted.
        if (!(thickness >= 0.5 && thickness <= 1000.0)) log.Raise(ErrorCode::BadComponent);
        // Only an upper bound is checked here; NaN fails, and a negative roughness passes to the
        // next step.
        if (!(roughness <= 2000.0)) log.Raise(ErrorCode::BadComponent);
        // No roughness given (0) or a negligible one: the default roughness.
        if (roughness <= 0.1) roughness = 200.0;

        name_ = std::move(name);
        type_ = type;
        comment_ = std::move(comment);
        thickness_ = thickness;
        roughness_ = roughness;
        // The external pressure is stored as given, with no range check.
        externalPressure_ = externalPressure;
        materialName_ = std::move(materialName);
        defined_ = true;
    });
}

std::ostream& operator<<(std::ostream& out, const CPelnoFatigueComposant& component)
{
    static const MethodLogName log("CPelnoFatigueComposant std::ofstream operator<<");
    return Guarded(log, [&]() -> std::ostream& {
        out << '\n';
        out << ToReportText("Nom du composant                : ") << component.GetName() << '\n';
        // The kind is printed as its number and then explained by a legend of the four codes.
        out << ToReportText("Type du composant               : ") << component.GetType() << '\n';
        out << ToReportText("                                  10-->Inconnu") << '\n';
        out << ToReportText("                                  20-->Général") << '\n';
        out << ToReportText("                                  30-->Tôle de cylindre") << '\n';
        out << ToReportText("                                  40-->Tôle de sphère") << '\n';
        out << ToReportText("Commentaire                     : ") << component.GetComment() << '\n';
        out << ToReportText("Épaisseur du composant (mm)     : ") << component.GetThickness() << '\n';
        out << ToReportText("Rugosité du composant (micro m) : ") << component.GetRoughness() << '\n';
        out << ToReportText("Pression extérieure admissible  : ") << component.GetExternalPressure() << '\n';
        out << ToReportText("                                  Utile pour les cylindres et les cônes avec défauts")
            << '\n';
        out << ToReportText("Nom du matériau utilisé         : ") << component.GetMaterialName() << '\n';
        out << '\n';
        return out;
    });
}
