// The context library shipped in examples/ serves a new user at room temperature: every
// material's yield-strength table starts at 20 °C with the material's own Re20, so that a
// cycle between 20 and 40 °C (mean cycle temperature 0.75 × 40 + 0.25 × 20 = 35 °C) finds its
// Rpt instead of stopping the run with code 480.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deck/CPelnoFatigueContexte.h"
#include "support/ReaderTestSupport.h"
#include "support/RunProgram.h"

namespace {

const std::string kExamples = std::string(PELNO_SOURCE_DIR) + "/examples";

std::vector<std::string> ShippedMaterials()
{
    CapturedErrors errors;
    CPelnoFatigueContexte library;
    std::vector<std::string> names;
    if (library.Read(kExamples + "/contexte.txt") != 0) return names;
    for (const auto& entry : library.GetMaterials()) names.push_back(entry.first);
    return names;
}

// One unwelded zone of the material, total stresses (Kt = 1), three records: unloaded at 20 °C,
// Sxx = 200 MPa at 40 °C, unloaded at 20 °C again. Counted from any origin the history is one
// cycle 0 -> 1 -> 0 whose records span 20 and 40 °C: t* = 35 °C. The range (200 MPa of
// DSigmaEq) is well above the cut-off limit at the search's Cr = 0.2, so the search finds a
// damaging plane and the final pass asks the material for Rpt(35 °C).
std::string Deck(const std::string& material)
{
    const std::string unloaded = "*SIJ    0. 0. 0. 0. 0. 0.\n*SIJM   0. 0. 0. 0. 0. 0.\n"
                                 "*SIJLM  0. 0. 0. 0. 0. 0.\n*SIJLT  0. 0. 0. 0. 0. 0.\n";
    const std::string loaded = "*SIJ    200. 0. 0. 0. 0. 0.\n*SIJM   200. 0. 0. 0. 0. 0.\n"
                               "*SIJLM  200. 0. 0. 0. 0. 0.\n*SIJLT  0. 0. 0. 0. 0. 0.\n";
    return "*COMPOSANT          TOLE\n*TYPE GENERAL\n*PARAMETRE 10. 1. 0.\n"
           "*COMPOSANT_MATERIAU " +
           material +
           "\n*FIN_COMPOSANT\n"
           "*UWZONE             PEAU\n*UWZONE_COMPOSANT   TOLE\n*FIN_UWZONE\n"
           "*HISTORIQUE         TIEDE\n*HISTORIQUE_UWZONE  PEAU\n"
           "*RELEVE             froid\n*PARAMETRE 0. 20.\n" +
           unloaded +
           "*FIN_RELEVE\n"
           "*RELEVE             tiede\n*PARAMETRE 1. 40.\n" +
           loaded +
           "*FIN_RELEVE\n"
           "*RELEVE             froid\n*PARAMETRE 0. 20.\n" +
           unloaded +
           "*FIN_RELEVE\n"
           "*FIN_HISTORIQUE\n"
           "*DOMMAGE\n*POINT_HISTORIQUE   TIEDE\n*FICHIER_SORTIE     tiede.txt\n*RAINFLOW\n*FIN_DOMMAGE\n";
}

TEST(ShippedLibrary, EveryYieldTableStartsAtRoomTemperatureWithRe20)
{
    CapturedErrors errors;
    CPelnoFatigueContexte library;
    ASSERT_EQ(library.Read(kExamples + "/contexte.txt"), 0);
    ASSERT_GE(library.GetMaterials().size(), 5u);
    for (const auto& entry : library.GetMaterials()) {
        const CPelnoFatigueMateriau& material = entry.second;
        ASSERT_FALSE(material.GetRptTable().empty()) << entry.first;
        EXPECT_EQ(material.GetRptTable().front().first, 20.0) << entry.first;
        EXPECT_EQ(material.GetRptTable().front().second, material.GetRe20()) << entry.first;
        // Between room temperature and the next table point, a value between the two.
        const double warm = material.GetRet(35.0);
        EXPECT_LE(warm, material.GetRe20()) << entry.first;
        EXPECT_GE(warm, material.GetRet(100.0)) << entry.first;
    }
}

TEST(ShippedLibrary, A20To40DegreeCycleRunsOnEveryMaterial)
{
    const std::vector<std::string> materials = ShippedMaterials();
    ASSERT_GE(materials.size(), 5u);
    for (const std::string& material : materials) {
        const std::string dir = MakeTempDirectory();
        WriteFile(dir + "/donnees.dat", Deck(material));
        const ProgramResult result = RunProgram(
            {"-d", dir + "/donnees.dat", "-c", kExamples + "/contexte.txt", "-o", dir + "/"}, "", {"LC_ALL=C"});
        EXPECT_EQ(result.status, 0) << material << "\n" << result.errorOutput;
        const std::string report = ReadFile(dir + "/tiede.txt");
        EXPECT_NE(report.find("Taux d'endommagement total pour l'historique de contraintes : "), std::string::npos)
            << material;
        // The one cycle's mean temperature, as the cycle table prints it.
        EXPECT_NE(report.find("35.000"), std::string::npos) << material;
    }
}

}  // namespace
