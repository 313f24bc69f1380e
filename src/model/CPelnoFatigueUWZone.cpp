/*
 * Reads, checks and prints an unwelded zone of a component. Read gathers the zone's cards from its
 * block and passes them to SetDefinition. SetDefinition checks the component and builds the zone's
 * fatigue curve from the Rm of the component's material. It registers that curve in the context
 * library under its name, so the zone keeps only the curve's name. Copies go through CopyFrom, and
 * the report chooses between geometric and total stresses from Kt.
 */
#include "model/CPelnoFatigueUWZone.h"

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/ReportText.h"
#include "deck/BlockReader.h"
#include "deck/CardReader.h"
#include "deck/CardValues.h"
#include "model/CPelnoFatigueUWCourbe.h"

CPelnoFatigueUWZone::CPelnoFatigueUWZone(const CPelnoFatigueUWZone& source)
{
    static const MethodLogName log("CPelnoFatigueUWZone::CPelnoFatigueUWZone(&SourceObject)");
    Guarded(log, [&] { CopyFrom(source); });
}

CPelnoFatigueUWZone& CPelnoFatigueUWZone::operator=(const CPelnoFatigueUWZone& source)
{
    static const MethodLogName log("CPelnoFatigueUWZone::operator=");
    return Guarded(log, [&]() -> CPelnoFatigueUWZone& {
        if (this != &source) CopyFrom(source);
        return *this;
    });
}

// Every field is copied, the curve name included, so a copy refers to the same library curve by
// name.
void CPelnoFatigueUWZone::CopyFrom(const CPelnoFatigueUWZone& source)
{
    defined_ = source.defined_;
    name_ = source.name_;
    comment_ = source.comment_;
    componentName_ = source.componentName_;
    curveName_ = source.curveName_;
    kt_ = source.kt_;
}

void CPelnoFatigueUWZone::Read(std::istream& input, const std::string& header, const ComponentTable& components,
                               CPelnoFatigueContexte& context)
{
    static const MethodLogName log("CPelnoFatigueUWZone::Read");
    Guarded(log, [&] {
        const std::string name = HeaderName(header);
        std::string comment = " ";
        std::string componentName = " ";
        // Kt stays 1.0 when no *PARAMETRE card is given, which the report prints as total
        // stresses.
        double kt = 1.0;
        bool commentGiven = false;
        bool componentGiven = false;
        bool ktGiven = false;

        BlockReader block(input, log);
        for (;;) {
            const std::string& card = block.NextCard();
            if (IsCard(card, "*COMMENTAIRE")) {
                // Each optional card has its own flag, handed to Once with it, so a repeated card
                // of the same kind within the block is dealt with by the reader.
                block.Once(commentGiven);
                comment = CardText(card);
            } else if (IsCard(card, "*UWZONE_COMPOSANT")) {
                block.Once(componentGiven);
                componentName = CardText(card);
            } else if (IsCard(card, "*PARAMETRE")) {
                block.Once(ktGiven);
                CardValues values(card);
                kt = values.Number(ErrorCode::BadZone, log);
            } else if (IsCard(card, "*FIN_UWZONE")) {
                // The component card is the only required one; comment and Kt keep their defaults
                // when absent.
                if (!componentGiven) log.Raise(ErrorCode::BadZone);
                SetDefinition(components, context, name, componentName, comment, kt);
                return;
            } else {
                block.Unknown();
            }
        }
    });
}

void CPelnoFatigueUWZone::SetDefinition(const ComponentTable& components, CPelnoFatigueContexte& context,
                                        std::string name, std::string componentName, std::string comment, double kt)
{
    static const MethodLogName log("CPelnoFatigueUWZone::SetDefinition");
    Guarded(log, [&] {
        const auto component = components.find(componentName);
        // The negated test also refuses a Kt that is NaN, and the tolerance admits 1 within
        // rounding: 0.99995 passes, 0.9998 raises BadZone.
        if (name == " " || component == components.end() || !(kt >= 0.9999)) log.Raise(ErrorCode::BadZone);

        // The zone's curve comes from the tensile strength of its material; a curve already
        // known under the same name (the integer part of Rm) is used as it is.
        const CPelnoFatigueMateriau material = context.GetMaterial(component->second.GetMaterialName());
        CPelnoFatigueUWCourbe curve;
        curve.SetDefinition(material.GetRm());
        // Since the curve's name depends only on the integer part of Rm, materials of Rm 410.2 and
        // 410.9 would share whichever of the two curves was added first.
        if (!context.UWCurveExist(curve.GetName())) context.AddUWCurve(curve);

        // The fields are set only after every check and the curve step, so a raised code leaves
        // the previous definition as it was.
        name_ = std::move(name);
        comment_ = std::move(comment);
        componentName_ = std::move(componentName);
        curveName_ = curve.GetName();
        kt_ = kt;
        defined_ = true;
    });
}

std::ostream& operator<<(std::ostream& out, const CPelnoFatigueUWZone& zone)
{
    static const MethodLogName log("CPelnoFatigueUWZone std::ofstream operator<<");
    return Guarded(log, [&]() -> std::ostream& {
        out << '\n';
        out << ToReportText("Nom de la zone non soudée                  : ") << zone.GetName() << '\n';
        out << ToReportText("Commentaire associé                        : ") << zone.GetComment() << '\n';
        out << ToReportText("Nom du composant auquel la zone appartient : ") << zone.GetComponentName() << '\n';
        out << ToReportText("Nom de la courbe de fatigue de la zone     : ") << zone.GetCurveName() << '\n';
        out << ToReportText("Valeur du coefficient Kt de la zone        : ") << zone.GetKt() << '\n';
        // An undefined zone always prints as total stresses. A defined one switches to geometric
        // stresses only above 1.0001, so a Kt of 1.00005 still counts as 1.
        if (zone.IsDefined() && zone.GetKt() > 1.0001) {
            out << ToReportText("Cette zone doit être calculée avec des contraintes géométriques") << '\n';
            out << ToReportText("      ****                             ************************") << '\n';
        } else {
            out << ToReportText("Cette zone doit être calculée avec des contraintes totales") << '\n';
            out << ToReportText("      ****                             *******************") << '\n';
        }
        out << '\n';
        return out;
    });
}
