/*
 * Reads, validates, copies and prints welded-zone classifications. Read gathers the cards of one
 * block into local strings, and only at the end card hands them to SetDefinition, which checks the
 * name and looks the fatigue class up in the given class table before it assigns any member. The
 * class table passed to Read must therefore already hold every class a block names. Each method
 * runs its body through Guarded under its own log name.
 */
#include "model/CPelnoFatigueClassification.h"

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/ReportText.h"
#include "deck/BlockReader.h"
#include "deck/CardReader.h"

CPelnoFatigueClassification::CPelnoFatigueClassification(const CPelnoFatigueClassification& source)
{
    static const MethodLogName log("CPelnoClassification::CPelnoClassification(&SourceObject)");
    Guarded(log, [&] { CopyFrom(source); });
}

CPelnoFatigueClassification& CPelnoFatigueClassification::operator=(const CPelnoFatigueClassification& source)
{
    static const MethodLogName log("CPelnoFatigueClassification::operator=");
    return Guarded(log, [&]() -> CPelnoFatigueClassification& {
        // Skips the copy when an object is assigned to itself.
        if (this != &source) CopyFrom(source);
        return *this;
    });
}

void CPelnoFatigueClassification::CopyFrom(const CPelnoFatigueClassification& source)
{
    // Every field is copied, defined_ included, so a copy of an undefined classification is also
    // undefined.
    defined_ = source.defined_;
    name_ = source.name_;
    className_ = source.className_;
    type_ = source.type_;
    number_ = source.number_;
    subtype_ = source.subtype_;
    comment_ = source.comment_;
}

void CPelnoFatigueClassification::Read(std::istream& input, const std::string& header, const ClassTable& classes)
{
    static const MethodLogName log("CPelnoFatigueClassification::Read");
    Guarded(log, [&] {
        // The classification's name comes from the header card, not from a card inside the block.
        const std::string name = HeaderName(header);
        // A single blank marks a text that was not given; it matches the member defaults and the
        // blank-name test in SetDefinition.
        std::string className = " ";
        std::string type = " ";
        std::string number = " ";
        std::string subtype = " ";
        std::string comment = " ";
        // One flag per card kind, handed to block.Once before that card's text is taken.
        bool classGiven = false;
        bool typeGiven = false;
        bool numberGiven = false;
        bool subtypeGiven = false;
        bool commentGiven = false;

        BlockReader block(input, log);
        for (;;) {
            // The loop leaves only through the return at the end card; every other card is handled
            // or passed to block.Unknown.
            const std::string& card = block.NextCard();
            if (IsCard(card, "*CORDON_CLASSE")) {
                block.Once(classGiven);
                className = CardText(card);
            } else if (IsCard(card, "*TYPE")) {
                block.Once(typeGiven);
                type = CardText(card);
            } else if (IsCard(card, "*NUMERO")) {
                block.Once(numberGiven);
                number = CardText(card);
            } else if (IsCard(card, "*SOUSTYPE")) {
                block.Once(subtypeGiven);
                subtype = CardText(card);
            } else if (IsCard(card, "*COMMENTAIRE")) {
                block.Once(commentGiven);
                comment = CardText(card);
            } else if (IsCard(card, "*FIN_CLASSIFICATION")) {
                // Only the class card is required; type, number, sub-type and comment may stay
                // blank.
                if (!classGiven) log.Raise(ErrorCode::BadClassification);
                SetDefinition(classes, name, className, type, number, subtype, comment);
                return;
            } else {
                block.Unknown();
            }
        }
    });
}

void CPelnoFatigueClassification::SetDefinition(const ClassTable& classes, std::string name, std::string className,
                                                std::string type, std::string number, std::string subtype,
                                                std::string comment)
{
    static const MethodLogName log("CPelnoFatigueClassification::SetDefinition");
    Guarded(log, [&] {
        if (name == " ") log.Raise(ErrorCode::BadClassification);
        // The lookup is an exact match of the card text against the table keys.
        if (classes.find(className) == classes.end()) log.Raise(ErrorCode::BadClassification);
        name_ = std::move(name);
        className_ = std::move(className);
        type_ = std::move(type);
        number_ = std::move(number);
        subtype_ = std::move(subtype);
        comment_ = std::move(comment);
        defined_ = true;
    });
}

std::ostream& operator<<(std::ostream& out, const CPelnoFatigueClassification& classification)
{
    static const MethodLogName log("CPelnoFatigueClassification std::ofstream operator<<");
    return Guarded(log, [&]() -> std::ostream& {
        // A blank line comes before and after the fields, which are printed in a fixed order with
        // their labels passed through ToReportText.
        out << '\n';
        out << ToReportText("Nom donné à la classification selon C11.A5 : ") << classification.GetName() << '\n';
        out << ToReportText("Classe de fatigue utilisée : ") << classification.GetClassName() << '\n';
        out << ToReportText("Type de zone soudée        : ") << classification.GetType() << '\n';
        out << ToReportText("Numéro de zone soudée      : ") << classification.GetNumber() << '\n';
        out << ToReportText("Sous type de zone soudée   : ") << classification.GetSubtype() << '\n';
        out << ToReportText("Commentaire                : ") << classification.GetComment() << '\n';
        out << '\n';
        return out;
    });
}
