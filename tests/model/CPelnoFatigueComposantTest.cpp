/*
 * Checks the component reader and SetDefinition against a material library that holds only P265GH,
 * along with the defaults, copies and printer. Read passes the component's Read and the header to
 * ReadBlock and returns its code, which is 0 on success. The type and *PARAMETRE cards are parsed
 * as words and numbers. The name, comment and material reference are taken verbatim from column
 * 21. Bounds on thickness and roughness are driven through SetDefinition, and the printer is
 * checked in the default locale and, when it is installed, in a locale with decimal commas.
 */
#include "model/CPelnoFatigueComposant.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <sstream>

#include "support/ReaderTestSupport.h"

namespace {

// "*COMPOSANT" is 10 characters plus 10 blanks, so the name starts at column 21.
const std::string kHeader = "*COMPOSANT          Virole 1\n";
const std::string kType = "*TYPE TOLE_CYLINDRE\n";
// Three numbers in order: thickness 20 mm, roughness 6.3 and external pressure 0.1.
const std::string kParameters = "*PARAMETRE 20. 6.3 0.1\n";
// "*COMPOSANT_MATERIAU" is 19 characters, so one blank brings the material name to column 21.
const std::string kMaterial = "*COMPOSANT_MATERIAU P265GH\n";

CPelnoFatigueComposant::MaterialTable Materials()
{
    CPelnoFatigueMateriau material;
    material.SetDefinition("P265GH", 20, " ", 265.0, {}, 410.0, 204000.0, 0.3);
    return {{"P265GH", material}};
}

// The material table is rebuilt for every read, so each case sees the same single material.
int Read(const std::string& block, CPelnoFatigueComposant& component)
{
    const auto materials = Materials();
    return ReadBlock(block, [&](std::istream& in, const std::string& h) { component.Read(in, h, materials); });
}

}  // namespace

TEST(CPelnoFatigueComposant, DefaultsAreUndefined)
{
    // Unset numbers hold the lowest double as a marker, except roughness, which starts at its
    // default of 200.
    const CPelnoFatigueComposant component;
    EXPECT_FALSE(component.IsDefined());
    EXPECT_EQ(component.GetName(), " ");
    EXPECT_EQ(component.GetType(), 10);
    EXPECT_EQ(component.GetComment(), " ");
    EXPECT_EQ(component.GetThickness(), std::numeric_limits<double>::lowest());
    EXPECT_EQ(component.GetRoughness(), 200.0);
    EXPECT_EQ(component.GetExternalPressure(), std::numeric_limits<double>::lowest());
    EXPECT_EQ(component.GetMaterialName(), " ");
}

TEST(CPelnoFatigueComposant, ReadsTheBlock)
{
    CPelnoFatigueComposant component;
    // Cards may come in any order, here material, then parameters, then type, with a '/' line and
    // an empty line skipped.
    ASSERT_EQ(Read(kHeader + "*COMMENTAIRE        virole du corps\n/ c\n\n" + kMaterial + "*PARAMETRE 20. 6.3 -0.1\n" +
                       kType + "*FIN_COMPOSANT\n",
                   component),
              0);
    EXPECT_TRUE(component.IsDefined());
    EXPECT_EQ(component.GetName(), "Virole 1");
    // TOLE_CYLINDRE maps to 30; the other accepted keywords are GENERAL (20) and TOLE_SPHERE (40).
    EXPECT_EQ(component.GetType(), 30);
    EXPECT_EQ(component.GetComment(), "virole du corps");
    EXPECT_EQ(component.GetThickness(), 20.0);
    EXPECT_EQ(component.GetRoughness(), 6.3);
    EXPECT_EQ(component.GetExternalPressure(), -0.1);  // stored without any check
    EXPECT_EQ(component.GetMaterialName(), "P265GH");

    CPelnoFatigueComposant assigned;
    assigned = CPelnoFatigueComposant(component);
    EXPECT_TRUE(assigned.IsDefined());
    EXPECT_EQ(assigned.GetType(), 30);
    EXPECT_EQ(assigned.GetExternalPressure(), -0.1);
    EXPECT_EQ(assigned.GetMaterialName(), "P265GH");
}

TEST(CPelnoFatigueComposant, BlockCodes)
{
    struct Case {
        std::string body;
        int code;
        // Cases that leave the type out expect the cylinder code 30 given by kType.
        std::int32_t type = 30;
    };
    // Codes: 0 for a full block. 140 for a type keyword that is wrong in case, spelling or length,
    // or bare "*TYPE"; extra blanks and a remark after TOLE_SPHERE still pass. 140 also covers a
    // missing required card, an unknown or padded material, or refused numbers such as "20,5",
    // only two values, "0.1MPa" or nan. 30 for a card given twice. 10 for a column-bound card with
    // nothing after its keyword. 40 for a card the component does not know. 50 when no
    // newline-terminated *FIN_COMPOSANT is reached.
    const Case cases[] = {
        {kType + kParameters + kMaterial + "*FIN_COMPOSANT\n", 0},
        {"*TYPE GENERAL\n" + kParameters + kMaterial + "*FIN_COMPOSANT\n", 0, 20},
        {"*TYPE   TOLE_SPHERE  (fond)\n" + kParameters + kMaterial + "*FIN_COMPOSANT\n", 0, 40},
        {"*TYPE general\n" + kParameters + kMaterial + "*FIN_COMPOSANT\n", 140},
        {"*TYPE GENERALE\n" + kParameters + kMaterial + "*FIN_COMPOSANT\n", 140},
        {"*TYPE TOLE\n" + kParameters + kMaterial + "*FIN_COMPOSANT\n", 140},
        {"*TYPE\n" + kParameters + kMaterial + "*FIN_COMPOSANT\n", 140},
        // required cards
        {kParameters + kMaterial + "*FIN_COMPOSANT\n", 140},
        {kType + kMaterial + "*FIN_COMPOSANT\n", 140},
        {kType + kParameters + "*FIN_COMPOSANT\n", 140},
        // once only
        {"*COMMENTAIRE        a\n*COMMENTAIRE        b\n" + kType + kParameters + kMaterial + "*FIN_COMPOSANT\n", 30},
        {kType + kType + kParameters + kMaterial + "*FIN_COMPOSANT\n", 30},
        {kType + kParameters + kParameters + kMaterial + "*FIN_COMPOSANT\n", 30},
        {kType + kParameters + kMaterial + kMaterial + "*FIN_COMPOSANT\n", 30},
        // material reference: exact bytes from column 21
        {kType + kParameters + "*COMPOSANT_MATERIAU P265GH \n*FIN_COMPOSANT\n", 140},
        {kType + kParameters + "*COMPOSANT_MATERIAU P355\n*FIN_COMPOSANT\n", 140},
        {kType + kParameters + "*COMPOSANT_MATERIAU\n*FIN_COMPOSANT\n", 10},
        {"*COMMENTAIRE\n" + kType + kParameters + kMaterial + "*FIN_COMPOSANT\n", 10},
        // numbers the strict reader refuses
        {kType + "*PARAMETRE 20,5 6.3 0.1\n" + kMaterial + "*FIN_COMPOSANT\n", 140},
        {kType + "*PARAMETRE 20. 6.3\n" + kMaterial + "*FIN_COMPOSANT\n", 140},
        {kType + "*PARAMETRE 20. 6.3 0.1MPa\n" + kMaterial + "*FIN_COMPOSANT\n", 140},
        {kType + "*PARAMETRE 20. nan 0.1\n" + kMaterial + "*FIN_COMPOSANT\n", 140},
        // shared codes
        {kType + kParameters + kMaterial + "*MATERIAU           P265GH\n*FIN_COMPOSANT\n", 40},
        {kType + kParameters + kMaterial, 50},
        {kType + kParameters + kMaterial + "*FIN_COMPOSANT", 50},
    };
    for (const Case& c : cases) {
        CPelnoFatigueComposant component;
        const int code = Read(kHeader + c.body, component);
        EXPECT_EQ(code, c.code) << c.body;
        // Only successful reads are checked for the mapped type.
        EXPECT_EQ(component.IsDefined(), code == 0) << c.body;
        if (code == 0) {
            EXPECT_EQ(component.GetType(), c.type) << c.body;
        }
    }
    CPelnoFatigueComposant blank;
    // Eleven blanks after "*COMPOSANT" leave a one-blank name, refused with 140; the bare header
    // leaves an empty name, which is accepted.
    EXPECT_EQ(Read("*COMPOSANT           \n" + kType + kParameters + kMaterial + "*FIN_COMPOSANT\n", blank), 140);
    CPelnoFatigueComposant empty;
    EXPECT_EQ(Read("*COMPOSANT\n" + kType + kParameters + kMaterial + "*FIN_COMPOSANT\n", empty), 0);
    EXPECT_EQ(empty.GetName(), "");
}

TEST(CPelnoFatigueComposant, ThicknessAndRoughnessBounds)
{
    const auto materials = Materials();
    struct Case {
        double thickness;
        double roughness;
        int code;
        double storedRoughness;
    };
    // Thickness is accepted from 0.5 to 1000 inclusive and roughness up to 2000, with NaN refused
    // for both. A roughness of 0.1 or less, zero and negatives included, is stored as the default
    // 200, while 0.11 is kept; storedRoughness records which happens. Thickness is stored as
    // given.
    const Case cases[] = {
        {0.5, 6.3, 0, 6.3},
        {0.49, 6.3, 140, 0},
        {1000.0, 6.3, 0, 6.3},
        {1000.01, 6.3, 140, 0},
        {std::numeric_limits<double>::quiet_NaN(), 6.3, 140, 0},
        {20.0, 2000.0, 0, 2000.0},
        {20.0, 2000.5, 140, 0},
        {20.0, std::numeric_limits<double>::quiet_NaN(), 140, 0},
        {20.0, 0.0, 0, 200.0},  // no roughness: the default
        {20.0, 0.1, 0, 200.0},
        {20.0, 0.11, 0, 0.11},
        {20.0, -3.0, 0, 200.0},
    };
    for (const Case& c : cases) {
        CPelnoFatigueComposant component;
        const int code =
            CodeOf([&] { component.SetDefinition(materials, "C", 20, " ", c.thickness, c.roughness, 0.0, "P265GH"); });
        EXPECT_EQ(code, c.code) << c.thickness << " " << c.roughness;
        if (code == 0) {
            EXPECT_EQ(component.GetRoughness(), c.storedRoughness);
            EXPECT_EQ(component.GetThickness(), c.thickness);
        }
    }

    struct Other {
        std::string name;
        std::int32_t type;
        std::string material;
        int code;
    };
    // Names follow the reader's rule, so one blank is refused and an empty name is accepted. Kinds
    // 20 and 40 pass, while 10 and 50 give 140. The material name must match the key exactly, case
    // included.
    const Other others[] = {
        {" ", 20, "P265GH", 140}, {"", 20, "P265GH", 0},    {"C", 10, "P265GH", 140},
        {"C", 40, "P265GH", 0},   {"C", 50, "P265GH", 140}, {"C", 20, "p265gh", 140},
    };
    for (const Other& c : others) {
        CPelnoFatigueComposant component;
        EXPECT_EQ(CodeOf([&] { component.SetDefinition(materials, c.name, c.type, " ", 20.0, 6.3, 0.0, c.material); }),
                  c.code)
            << "[" << c.name << "] " << c.type << " " << c.material;
    }
}

TEST(CPelnoFatigueComposant, Printer)
{
    CPelnoFatigueComposant component;
    // Thickness 20.5 and roughness 0 let the locale run below show both a decimal comma and the
    // stored default.
    ASSERT_EQ(Read(kHeader + "*COMMENTAIRE        virole du corps\n" + kType + "*PARAMETRE 20.5 0 0.1\n" + kMaterial +
                       "*FIN_COMPOSANT\n",
                   component),
              0);
    const std::vector<std::string> expected = {
        "",
        "Nom du composant                : Virole 1",
        "Type du composant               : 30",
        "                                  10-->Inconnu",
        "                                  20-->Général",
        "                                  30-->Tôle de cylindre",
        "                                  40-->Tôle de sphère",
        "Commentaire                     : virole du corps",
        "Épaisseur du composant (mm)     : 20.5",
        "Rugosité du composant (micro m) : 200",  // roughness 0 printed as the default
        "Pression extérieure admissible  : 0.1",
        "                                  Utile pour les cylindres et les cônes avec défauts",
        "Nom du matériau utilisé         : P265GH",
        "",
    };
    std::ostringstream out;
    out << component;
    EXPECT_EQ(Lines(out.str()), expected);

    // kGroupingLocale comes from the support header; when that locale is absent the second half is
    // skipped rather than failed.
    if (!LocaleAvailable(kGroupingLocale)) GTEST_SKIP() << kGroupingLocale << " is not installed";
    // A report stream in the user's locale: decimal commas.
    std::ostringstream report;
    report.imbue(std::locale(kGroupingLocale));
    // Fixed notation with one decimal turns 20.5, 200 and 0.1 into 20,5, 200,0 and 0,1 in that
    // locale, while the integer type line is unchanged.
    report << std::fixed << std::setprecision(1) << component;
    std::vector<std::string> french = expected;
    // Index 0 is the leading empty line, so 8, 9 and 10 are the thickness, roughness and pressure
    // lines.
    french[8] = "Épaisseur du composant (mm)     : 20,5";
    french[9] = "Rugosité du composant (micro m) : 200,0";
    french[10] = "Pression extérieure admissible  : 0,1";
    EXPECT_EQ(Lines(report.str()), french);
}
