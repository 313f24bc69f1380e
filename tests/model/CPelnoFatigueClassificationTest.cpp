/*
 * Checks the reader, SetDefinition, copy and printer of a weld classification against a library
 * that holds the single class FAT80. Each Read call builds that library afresh and passes the
 * classification's Read, with the header line, to ReadBlock. ReadBlock returns 0 on success and
 * otherwise the code each case expects. The cases fix which cards are accepted, how values are cut
 * from column 21, which repeats and unknown cards fail, and that the object is defined exactly
 * when the code is 0.
 */
#include "model/CPelnoFatigueClassification.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/ReaderTestSupport.h"

namespace {

// "*CLASSIFICATION" is 15 characters and five blanks follow, so the name "Bout a bout" starts at
// column 21, where card values begin.
const std::string kHeader = "*CLASSIFICATION     Bout a bout\n";

// FAT80 is the only key, so any other class name, even a prefix such as FAT8, is unknown.
CPelnoFatigueClassification::ClassTable Classes()
{
    CPelnoFatigueClasse fat80;
    fat80.SetDefinition("FAT80", 2000000, 100000000, 43.9, 3.0, 1.024e12, 5.0, 6.554e15, 80.0);
    return {{"FAT80", fat80}};
}

// Returns the code ReadBlock reports; the class table is local, so it lives only for this one
// read.
int Read(const std::string& block, CPelnoFatigueClassification& classification)
{
    const auto classes = Classes();
    return ReadBlock(block, [&](std::istream& in, const std::string& h) { classification.Read(in, h, classes); });
}

}  // namespace

TEST(CPelnoFatigueClassification, ReadsTheBlockAsTexts)
{
    CPelnoFatigueClassification classification;
    // Cards come in any order, and a line starting with '/' or an empty line between them is
    // skipped.
    ASSERT_EQ(Read(kHeader + "*COMMENTAIRE        soudure pleine pénétration \n"
                             "*SOUSTYPE           a\n"
                             "/ commentaire\n"
                             "\n"
                             "*NUMERO             1.1\n"
                             "*TYPE               Soudure bout à bout\n"
                             "*CORDON_CLASSE      FAT80\n"
                             "*FIN_CLASSIFICATION\n",
                   classification),
              0);
    EXPECT_TRUE(classification.IsDefined());
    EXPECT_EQ(classification.GetName(), "Bout a bout");
    EXPECT_EQ(classification.GetClassName(), "FAT80");
    EXPECT_EQ(classification.GetType(), "Soudure bout à bout");
    EXPECT_EQ(classification.GetNumber(), "1.1");
    EXPECT_EQ(classification.GetSubtype(), "a");
    // The value keeps its trailing blank: the text from column 21 is stored as it stands, not
    // trimmed.
    EXPECT_EQ(classification.GetComment(), "soudure pleine pénétration ");

    CPelnoFatigueClassification assigned;
    // Copy construction into a temporary, then assignment from it, must both carry over the texts
    // and the defined state.
    assigned = CPelnoFatigueClassification(classification);
    EXPECT_TRUE(assigned.IsDefined());
    EXPECT_EQ(assigned.GetSubtype(), "a");
    EXPECT_EQ(assigned.GetComment(), classification.GetComment());
}

TEST(CPelnoFatigueClassification, BlockCodes)
{
    const std::string classCard = "*CORDON_CLASSE      FAT80\n";
    struct Case {
        std::string block;
        int code;
    };
    // Codes: 0 for a complete block; 110 when the class or name fails its check; 30 for a card
    // given twice; 10 for a card line shorter than 20 characters, such as "*TYPE 1" (7) or a bare
    // "*CORDON_CLASSE" (14); 40 for an unknown card such as *SOUS_TYPE; 50 when no
    // newline-terminated *FIN_CLASSIFICATION is reached. "*CORDON_CLASSE FAT80" is exactly 20
    // characters, so its value is empty and the class unknown. The blank-name header has six
    // blanks, which leaves a one-blank name, while the bare header gives an empty name, which is
    // accepted.
    const Case cases[] = {
        {kHeader + classCard + "*FIN_CLASSIFICATION\n", 0},
        {kHeader + "*TYPE               1\n*FIN_CLASSIFICATION\n", 110},         // no class
        {kHeader + "*CORDON_CLASSE      FAT71\n*FIN_CLASSIFICATION\n", 110},     // unknown class
        {kHeader + "*CORDON_CLASSE      FAT80 \n*FIN_CLASSIFICATION\n", 110},    // trailing blank
        {kHeader + "*CORDON_CLASSE      fat80\n*FIN_CLASSIFICATION\n", 110},     // case matters
        {kHeader + "*CORDON_CLASSE FAT80\n*FIN_CLASSIFICATION\n", 110},          // not from column 21
        {"*CLASSIFICATION      \n" + classCard + "*FIN_CLASSIFICATION\n", 110},  // blank name
        {"*CLASSIFICATION\n" + classCard + "*FIN_CLASSIFICATION\n", 0},          // empty name
        {kHeader + classCard + classCard + "*FIN_CLASSIFICATION\n", 30},
        {kHeader + classCard + "*TYPE               1\n*TYPE               2\n*FIN_CLASSIFICATION\n", 30},
        {kHeader + classCard + "*NUMERO             1\n*NUMERO             2\n*FIN_CLASSIFICATION\n", 30},
        {kHeader + classCard + "*SOUSTYPE           a\n*SOUSTYPE           b\n*FIN_CLASSIFICATION\n", 30},
        {kHeader + classCard + "*COMMENTAIRE        a\n*COMMENTAIRE        b\n*FIN_CLASSIFICATION\n", 30},
        {kHeader + classCard + "*TYPE 1\n*FIN_CLASSIFICATION\n", 10},  // shorter than 20
        {kHeader + "*CORDON_CLASSE\n*FIN_CLASSIFICATION\n", 10},
        {kHeader + classCard + "*SOUS_TYPE          a\n*FIN_CLASSIFICATION\n", 40},
        {kHeader + classCard, 50},
        {kHeader + classCard + "*FIN_CLASSIFICATION", 50},
    };
    for (const Case& c : cases) {
        CPelnoFatigueClassification classification;
        const int code = Read(c.block, classification);
        EXPECT_EQ(code, c.code) << c.block;
        // Success and the defined state go together: any non-zero code leaves IsDefined false.
        EXPECT_EQ(classification.IsDefined(), code == 0) << c.block;
    }
}

TEST(CPelnoFatigueClassification, SetDefinitionChecks)
{
    const auto classes = Classes();
    struct Case {
        std::string name;
        std::string className;
        int code;
    };
    // SetDefinition applies the reader's name and class checks: a one-blank name or class, or the
    // prefix FAT8, gives 110, and an empty name gives 0.
    const Case cases[] = {
        {"B", "FAT80", 0}, {" ", "FAT80", 110}, {"", "FAT80", 0}, {"B", "FAT8", 110}, {"B", " ", 110},
    };
    for (const Case& c : cases) {
        CPelnoFatigueClassification classification;
        EXPECT_EQ(CodeOf([&] { classification.SetDefinition(classes, c.name, c.className, "t", "n", "s", "c"); }),
                  c.code)
            << "[" << c.name << "] [" << c.className << "]";
    }
    CPelnoFatigueClassification classification;
    // With an empty library even FAT80 is unknown, so the class check is a lookup in the table
    // passed in.
    EXPECT_EQ(CodeOf([&] { classification.SetDefinition({}, "B", "FAT80", "", "", "", ""); }), 110);
}

TEST(CPelnoFatigueClassification, Printer)
{
    CPelnoFatigueClassification full;
    ASSERT_EQ(Read(kHeader + "*CORDON_CLASSE      FAT80\n"
                             "*TYPE               Soudure bout à bout\n"
                             "*NUMERO             1.1\n"
                             "*SOUSTYPE           a\n"
                             "*COMMENTAIRE        meulée\n"
                             "*FIN_CLASSIFICATION\n",
                   full),
              0);
    std::ostringstream out;
    out << full;
    // The report opens and closes with an empty line around the six labelled values.
    EXPECT_EQ(Lines(out.str()), (std::vector<std::string> {
                                    "",
                                    "Nom donné à la classification selon C11.A5 : Bout a bout",
                                    "Classe de fatigue utilisée : FAT80",
                                    "Type de zone soudée        : Soudure bout à bout",
                                    "Numéro de zone soudée      : 1.1",
                                    "Sous type de zone soudée   : a",
                                    "Commentaire                : meulée",
                                    "",
                                }));

    // Only the class given: a single blank for the four optional texts.
    CPelnoFatigueClassification minimal;
    ASSERT_EQ(Read(kHeader + "*CORDON_CLASSE      FAT80\n*FIN_CLASSIFICATION\n", minimal), 0);
    std::ostringstream outMinimal;
    outMinimal << minimal;
    // The raw string is compared so that the blank after each colon and the final newline are
    // checked byte for byte.
    EXPECT_EQ(outMinimal.str(), "\n"
                                "Nom donné à la classification selon C11.A5 : Bout a bout\n"
                                "Classe de fatigue utilisée : FAT80\n"
                                "Type de zone soudée        :  \n"
                                "Numéro de zone soudée      :  \n"
                                "Sous type de zone soudée   :  \n"
                                "Commentaire                :  \n"
                                "\n");
}
