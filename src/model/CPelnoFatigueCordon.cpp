/*
 * Reads, validates, copies and prints weld seams. Read gathers the cards of one block. As soon as
 * both component cards have been seen, it looks up the kinds of the two components, and
 * PermissionsFor turns them into what the rest of the block may contain. The orientation and
 * imperfection cards then use up those permissions, so card order matters: an orientation card
 * must follow both component cards and come before the imperfection, and the imperfection takes
 * whatever geometry is set at that moment. At *FIN_CORDON, SetDefinition checks the names against
 * both tables before storing anything.
 */
#include "model/CPelnoFatigueCordon.h"

#include <utility>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/ReportText.h"
#include "deck/BlockReader.h"
#include "deck/CardReader.h"

namespace {

// What the kinds of the two welded components allow inside the block, and the geometry an
// imperfection is read with when no orientation card decides it.
struct Permissions {
    bool orientation = false;   // "*CIRCONFERENTIEL" / "*LONGITUDINAL"
    bool imperfection = false;  // "*IMPERFECTION"
    // Stays kUnknown for two cylinder plates until an orientation card sets it; an imperfection
    // read before one is given kUnknown.
    std::int32_t geometry = CPelnoFatigueImperfection::kUnknown;
};

// The result does not depend on the order of the two kinds; for example, kinds 30 and 40 in either
// order allow an imperfection on a circumferential geometry.
Permissions PermissionsFor(std::int32_t kind1, std::int32_t kind2)
{
    const std::int32_t cylinder = CPelnoFatigueComposant::kCylinderType;
    const std::int32_t sphere = CPelnoFatigueComposant::kSphereType;
    Permissions allowed;
    // Two cylinder plates allow an orientation card but leave the geometry unset.
    if (kind1 == cylinder && kind2 == cylinder) {
        // The orientation card decides the geometry.
        allowed.orientation = true;
        allowed.imperfection = true;
    } else if ((kind1 == cylinder && kind2 == sphere) || (kind1 == sphere && kind2 == cylinder)) {
        allowed.imperfection = true;
        allowed.geometry = CPelnoFatigueImperfection::kCircumferential;
    } else if (kind1 == sphere && kind2 == sphere) {
        // Two sphere plates use sphere geometry and have no orientation card.
        allowed.imperfection = true;
        allowed.geometry = CPelnoFatigueImperfection::kSphere;
    }
    // A general component on either side: neither orientation nor imperfection.
    return allowed;
}

}  // namespace

CPelnoFatigueCordon::CPelnoFatigueCordon(const CPelnoFatigueCordon& source)
{
    static const MethodLogName log("CPelnoFatigueCordon::CPelnoFatigueCordon(&SourceObject)");
    Guarded(log, [&] { CopyFrom(source); });
}

CPelnoFatigueCordon& CPelnoFatigueCordon::operator=(const CPelnoFatigueCordon& source)
{
    static const MethodLogName log("CPelnoFatigueCordon::operator=");
    return Guarded(log, [&]() -> CPelnoFatigueCordon& {
        if (this != &source) CopyFrom(source);
        return *this;
    });
}

void CPelnoFatigueCordon::CopyFrom(const CPelnoFatigueCordon& source)
{
    defined_ = source.defined_;
    name_ = source.name_;
    component1_ = source.component1_;
    component2_ = source.component2_;
    classificationName_ = source.classificationName_;
    imperfection_ = source.imperfection_;
}

void CPelnoFatigueCordon::Read(std::istream& input, const std::string& header, const ComponentTable& components,
                               const ClassificationTable& classifications)
{
    static const MethodLogName log("CPelnoFatigueCordon::Read");
    Guarded(log, [&] {
        const std::string name = HeaderName(header);
        std::string classificationName = " ";
        std::string component1 = " ";
        std::string component2 = " ";
        bool classificationGiven = false;
        bool component1Given = false;
        bool component2Given = false;
        // Nothing is allowed until both components are known.
        Permissions allowed;
        CPelnoFatigueImperfection imperfection;

        // Once both components are given, their kinds decide what may follow.
        const auto componentsKnown = [&] {
            // Does nothing until both component cards have been read, whichever of them comes
            // first.
            if (!component1Given || !component2Given) return;
            const auto first = components.find(component1);
            const auto second = components.find(component2);
            // An unknown component fails here, while the block is still being read, not only at
            // the end card.
            if (first == components.end() || second == components.end()) log.Raise(ErrorCode::BadWeld);
            // The permissions are replaced as a whole; each component card can appear only once,
            // so this assignment runs at most once per block.
            allowed = PermissionsFor(first->second.GetType(), second->second.GetType());
        };

        BlockReader block(input, log);
        for (;;) {
            const std::string& card = block.NextCard();
            if (IsCard(card, "*CORDON_TYPE")) {
                block.Once(classificationGiven);
                classificationName = CardText(card);
            } else if (IsCard(card, "*COMPOSANT_1")) {
                block.Once(component1Given);
                component1 = CardText(card);
                componentsKnown();
            } else if (IsCard(card, "*COMPOSANT_2")) {
                block.Once(component2Given);
                component2 = CardText(card);
                componentsKnown();
            } else if (IsCard(card, "*CIRCONFERENTIEL")) {
                // An orientation card is accepted only for two cylinder plates, after both
                // component cards and before any imperfection.
                if (!allowed.orientation) block.Misplaced();
                // Clearing the permission makes a second orientation card misplaced.
                allowed.orientation = false;
                allowed.geometry = CPelnoFatigueImperfection::kCircumferential;
            } else if (IsCard(card, "*LONGITUDINAL")) {
                if (!allowed.orientation) block.Misplaced();
                allowed.orientation = false;
                allowed.geometry = CPelnoFatigueImperfection::kLongitudinal;
            } else if (IsCard(card, "*IMPERFECTION")) {
                if (!allowed.imperfection) block.Misplaced();
                // The same input stream is passed on, so imperfection.Read takes its cards from it
                // before this loop continues.
                imperfection.Read(input, card, allowed.geometry);
                // One imperfection, and no orientation card after it.
                allowed.orientation = false;
                allowed.imperfection = false;
            } else if (IsCard(card, "*FIN_CORDON")) {
                // Classification and both components are required; the imperfection is optional
                // and stays undefined without its card.
                if (!classificationGiven || !component1Given || !component2Given) {
                    log.Raise(ErrorCode::BadWeld);
                }
                SetDefinition(components, classifications, name, component1, component2, classificationName,
                              imperfection);
                return;
            } else {
                block.Unknown();
            }
        }
    });
}

void CPelnoFatigueCordon::SetDefinition(const ComponentTable& components, const ClassificationTable& classifications,
                                        std::string name, std::string component1, std::string component2,
                                        std::string classificationName, CPelnoFatigueImperfection imperfection)
{
    static const MethodLogName log("CPelnoFatigueCordon::SetDefinition");
    Guarded(log, [&] {
        // The same component may be welded on both sides. The imperfection was validated
        // when it was read.
        if (name == " " || components.find(component1) == components.end() ||
            components.find(component2) == components.end() ||
            classifications.find(classificationName) == classifications.end()) {
            log.Raise(ErrorCode::BadWeld);
        }
        name_ = std::move(name);
        component1_ = std::move(component1);
        component2_ = std::move(component2);
        classificationName_ = std::move(classificationName);
        // The imperfection is stored by value, as it was given.
        imperfection_ = imperfection;
        defined_ = true;
    });
}

std::ostream& operator<<(std::ostream& out, const CPelnoFatigueCordon& weld)
{
    static const MethodLogName log("CPelnoFatigueCordon std::ofstream operator<<");
    return Guarded(log, [&]() -> std::ostream& {
        out << '\n';
        out << ToReportText("Nom du cordon de soudure                   : ") << weld.GetName() << '\n';
        out << ToReportText("Nom du premier composé soudé               : ") << weld.GetComponent1Name() << '\n';
        out << ToReportText("Nom du second composé soudé                : ") << weld.GetComponent2Name() << '\n';
        out << ToReportText("Classification de zone soudée selon C11.A5 : ") << weld.GetClassificationName() << '\n';
        // A seam with an imperfection prints the imperfection's own report; otherwise a line says
        // the seam has none.
        if (weld.GetImperfection().IsDefined()) {
            out << weld.GetImperfection() << '\n' << '\n';
        } else {
            out << ToReportText("Cordon de soudure sans imperfection de forme !") << '\n' << '\n';
        }
        return out;
    });
}
