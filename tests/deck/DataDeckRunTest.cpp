// The context file and the data file read end to end by the real executable: the cards of
// both files, the duplicate codes and a normal end; and the decks of examples/.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

// What follows the echoed lines on the error stream after a successful run.
const std::string kNormalEnd = " \n Fin normale du travail \n \n";

// Trailer of a failed run. For code 40 and text X it gives a blank line, "Fin anormale du
// travail", "Code d'erreur : 40", then 14 blanks, Latin9 of "X ", and a last blank line.
std::string AbnormalEnd(int code, const std::string& utf8Text)
{
    return " \n Fin anormale du travail \n Code d'erreur : " + std::to_string(code) + " \n" + std::string(14, ' ') +
           Latin9(utf8Text + " ") + "\n \n";
}

// One block of each of the four library kinds; the classification BAB names the class FAT80
// defined above, and each name starts at column 21.
const std::string kContext = "/ bibliothèque\n"
                             "*CLASSE             FAT80\n"
                             "*PARAMETRE 5000000 58.94 100000000 32.38\n"
                             "*PARAMETRES 3. 1.024e12 5. 3.5578e15\n"
                             "*FIN_CLASSE\n"
                             "*MATERIAU           P265GH\n"
                             "*COMMENTAIRE        tôle\n"
                             "*TYPE F\n"
                             "*PARAMETRE 265. 410. 212000. 0.3\n"
                             "*RPT 100. 241.\n"
                             "*FIN_MATERIAU\n"
                             "*UWCOURBE           510\n"
                             "*PARAMETRE 510.\n"
                             "*FIN_UWCOURBE\n"
                             "*CLASSIFICATION     BAB\n"
                             "*CORDON_CLASSE      FAT80\n"
                             "*FIN_CLASSIFICATION\n";

// No name repeats one from kContext. The component on P355GH and the zone on it bring the kinds to
// six.
const std::string kData = "/ étude\n"
                          "*CLASSE             FAT71\n"
                          "*PARAMETRE 5000000 52.31 100000000 28.73\n"
                          "*PARAMETRES 3. 7.1582e11 5. 1.959e15\n"
                          "*FIN_CLASSE\n"
                          "*MATERIAU           P355GH\n"
                          "*TYPE F\n"
                          "*PARAMETRE 355. 510. 212000. 0.3\n"
                          "*FIN_MATERIAU\n"
                          "*UWCOURBE           UW600\n"
                          "*PARAMETRE 600.\n"
                          "*FIN_UWCOURBE\n"
                          "*CLASSIFICATION     ANGLE\n"
                          "*CORDON_CLASSE      FAT71\n"
                          "*FIN_CLASSIFICATION\n"
                          "*COMPOSANT          VIROLE\n"
                          "*TYPE TOLE_CYLINDRE\n"
                          "*PARAMETRE 16. 6.3 0.1\n"
                          "*COMPOSANT_MATERIAU P355GH\n"
                          "*FIN_COMPOSANT\n"
                          "*UWZONE             PEAU\n"
                          "*UWZONE_COMPOSANT   VIROLE\n"
                          "*PARAMETRE 1.5\n"
                          "*FIN_UWZONE\n";

class DataDeckRun : public ::testing::Test {
protected:
    // Each test gets its own directory; Run overwrites the same two files in it on every call.
    void SetUp() override { dir_ = MakeTempDirectory(); }

    ProgramResult Run(const std::string& context, const std::string& data)
    {
        WriteFile(dir_ + "/contexte.txt", context);
        WriteFile(dir_ + "/donnees.dat", data);
        // -d names the data file, -c the context file and -o the output directory, given with a
        // trailing slash.
        return RunProgram({"-d", dir_ + "/donnees.dat", "-c", dir_ + "/contexte.txt", "-o", dir_ + "/"});
    }

    std::string dir_;
};

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size check comes first, so the subtraction cannot wrap around when end is longer than
    // text.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST_F(DataDeckRun, AllSixKindsRunToANormalEnd)
{
    const ProgramResult result = Run(kContext, kData);
    EXPECT_EQ(result.status, 0);
    // Context first, then data, each line echoed unchanged.
    EXPECT_EQ(result.errorOutput, kContext + "\n" + kData + "\n" + kNormalEnd);
    EXPECT_EQ(result.standardOutput, "");
}

TEST_F(DataDeckRun, Duplicates)
{
    const std::string component = "*COMPOSANT          VIROLE\n*TYPE GENERAL\n*PARAMETRE 16. 6.3 0.\n"
                                  "*COMPOSANT_MATERIAU P265GH\n*FIN_COMPOSANT\n";
    const std::string zone = "*UWZONE             PEAU\n*UWZONE_COMPOSANT   VIROLE\n*FIN_UWZONE\n";
    // The seam joins VIROLE to itself, so the single component built in each case is enough.
    const std::string weld = "*CORDON             PIQUAGE\n*CORDON_TYPE        BAB\n"
                             "*COMPOSANT_1        VIROLE\n*COMPOSANT_2        VIROLE\n*FIN_CORDON\n";
    // Three records, t0, t1 and t2, each carrying all four tensor cards with zero values.
    std::string history = "*HISTORIQUE         ARRET\n*HISTORIQUE_UWZONE  PEAU\n";
    for (const char* name : {"t0", "t1", "t2"}) {
        history += std::string("*RELEVE             ") + name +
                   "\n*PARAMETRE 0. 20.\n*SIJ 0 0 0 0 0 0\n*SIJM 0 0 0 0 0 0\n"
                   "*SIJLM 0 0 0 0 0 0\n*SIJLT 0 0 0 0 0 0\n*FIN_RELEVE\n";
    }
    history += "*FIN_HISTORIQUE\n";
    struct Case {
        std::string context;
        std::string data;
        int code;
        const char* text;
    };
    // Each case fails at the second definition of a name. With kContext given twice, the class
    // FAT80 comes first, so its 60 is raised before the material's 400.
    const Case cases[] = {
        // the data file repeats a name of the context file
        {kContext,
         "*CLASSE             FAT80\n*PARAMETRE 5000000 58.94 100000000 32.38\n"
         "*PARAMETRES 3. 1.024e12 5. 3.5578e15\n*FIN_CLASSE\n",
         60, "La courbe de fatigue pour zone soudée dont on donne la définition existe déjà"},
        {kContext, "*MATERIAU           P265GH\n*TYPE F\n*PARAMETRE 265. 410. 212000. 0.3\n*FIN_MATERIAU\n", 400,
         "Le matériau dont la définition est donnée existe déjà"},
        {kContext, "*UWCOURBE           510\n*PARAMETRE 510.\n*FIN_UWCOURBE\n", 80,
         "La courbe de fatigue pour zone non soudée dont on donne la définition existe déjà"},
        {kContext, "*CLASSIFICATION     BAB\n*CORDON_CLASSE      FAT80\n*FIN_CLASSIFICATION\n", 130,
         "La classification de zone soudée selon C11.A5 dont on donne la définition existe déjà"},
        {kContext, component + component, 250, "Le composant dont la définition est donnée existe déjà"},
        {kContext, component + zone + zone, 260, "La zone sans soudure dont la définition est donnée existe déjà"},
        {kContext, component + weld + weld, 270, "Le cordon de soudure dont la définition est donnée existe déjà"},
        {kContext, component + zone + history + history, 280,
         "L'historique de contraintes dont la définition est donnée existe déjà"},
        // a curve named after the Rm of a material, built by a zone, then defined again
        {kContext, component + zone + "*UWCOURBE           410\n*PARAMETRE 410.\n*FIN_UWCOURBE\n", 80,
         "La courbe de fatigue pour zone non soudée dont on donne la définition existe déjà"},
        // duplicates within the context file
        {kContext + kContext, "/ rien\n", 60,
         "La courbe de fatigue pour zone soudée dont on donne la définition existe déjà"},
        {kContext + "*MATERIAU           P265GH\n*TYPE A\n*PARAMETRE 220. 520. 200000. 0.3\n*FIN_MATERIAU\n",
         "/ rien\n", 400, "Le matériau dont la définition est donnée existe déjà"},
        {kContext + "*UWCOURBE           510\n*PARAMETRE 511.\n*FIN_UWCOURBE\n", "/ rien\n", 80,
         "La courbe de fatigue pour zone non soudée dont on donne la définition existe déjà"},
        {kContext + "*CLASSIFICATION     BAB\n*CORDON_CLASSE      FAT80\n*FIN_CLASSIFICATION\n", "/ rien\n", 130,
         "La classification de zone soudée selon C11.A5 dont on donne la définition existe déjà"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Run(c.context, c.data);
        // A process exit status keeps only the low eight bits: code 400 gives status 144 and 280
        // gives 24, so the full code is checked in the trailer text.
        EXPECT_EQ(result.status, c.code & 0xFF) << c.data;
        EXPECT_TRUE(EndsWith(result.errorOutput, AbnormalEnd(c.code, c.text))) << result.errorOutput;
    }
}

TEST_F(DataDeckRun, OnlyTheFourLibraryCardsInTheContextFile)
{
    const std::string component = "*COMPOSANT          VIROLE\n*TYPE GENERAL\n*PARAMETRE 16. 6.3 0.\n"
                                  "*COMPOSANT_MATERIAU P265GH\n*FIN_COMPOSANT\n";
    // A component block in the context file stops the run with 40 at its header line; the context
    // file takes only the class, material, curve and classification blocks.
    const ProgramResult result = Run(kContext + component, "/ rien\n");
    EXPECT_EQ(result.status, 40);
    // The run stops at the card line itself (echoed as read, bytes unchanged).
    EXPECT_EQ(result.errorOutput.find(kContext + "*COMPOSANT          VIROLE\n \n Fin anormale"), 0u);
    EXPECT_NE(result.errorOutput.find(" Code d'erreur : 40 \n"), std::string::npos);

    // The same block is accepted in the data file.
    const ProgramResult data = Run(kContext, component);
    EXPECT_EQ(data.status, 0);
}

TEST_F(DataDeckRun, ExamplesRunToANormalEnd)
{
    const std::string examples = std::string(PELNO_SOURCE_DIR) + "/examples";
    std::vector<std::string> decks;
    // If the directory cannot be opened, decks stays empty and the assertion below fails rather
    // than passing with nothing run.
    if (DIR* directory = ::opendir(examples.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            // Requiring more than four characters keeps a file named just .dat out and keeps the
            // compare inside the name.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0) decks.push_back(name);
        }
        ::closedir(directory);
    }
    // readdir gives the decks in no set order, so each failure message names its deck.
    ASSERT_GE(decks.size(), 2u);
    for (const std::string& deck : decks) {
        const ProgramResult result =
            RunProgram({"-d", examples + "/" + deck, "-c", examples + "/contexte.txt", "-o", dir_ + "/"});
        EXPECT_EQ(result.status, 0) << deck << "\n" << result.errorOutput;
        EXPECT_TRUE(EndsWith(result.errorOutput, kNormalEnd)) << deck;
    }
}

namespace {

// Every plate uses the material P265GH from kContext; only the name, the type and the first
// PARAMETRE word, passed as thickness, change.
std::string Plate(const std::string& name, const std::string& kind, const std::string& thickness)
{
    return "*COMPOSANT          " + name + "\n*TYPE " + kind + "\n*PARAMETRE " + thickness +
           " 6.3 0.1\n*COMPOSANT_MATERIAU P265GH\n*FIN_COMPOSANT\n";
}

// inside holds the lines between the second component card and *FIN_CORDON, such as an orientation
// card or an imperfection block; an empty string gives a seam with neither.
std::string Seam(const std::string& name, const std::string& first, const std::string& second,
                 const std::string& inside)
{
    return "*CORDON             " + name + "\n*CORDON_TYPE        BAB\n*COMPOSANT_1        " + first +
           "\n*COMPOSANT_2        " + second + "\n" + inside + "*FIN_CORDON\n";
}

// Three diameters and four parameters, each passed as one string of blank-separated words.
std::string Imperfection(const std::string& diameters, const std::string& parameters)
{
    return "*IMPERFECTION       DEFAUT\n*DIAMETRE " + diameters + "\n*PARAMETRE " + parameters +
           "\n*FIN_IMPERFECTION\n";
}

// Appends the suffix to each of the four card names. Suffix A gives *SIJA, *SIJMA, *SIJLMA and
// *SIJLTA, all with the same values.
std::string Tensors(const std::string& suffix, const std::string& values)
{
    std::string text;
    for (const char* kind : {"", "M", "LM", "LT"}) {
        text += std::string("*SIJ") + kind + suffix + " " + values + "\n";
    }
    return text;
}

// A plain record has one tensor set. A linear record has sets A and B, and a quadratic record sets
// A, B and C, each closed by its own end card.
std::string PlainRecord(const std::string& name, const std::string& parameters, const std::string& values)
{
    return "*RELEVE             " + name + "\n*PARAMETRE " + parameters + "\n" + Tensors("", values) + "*FIN_RELEVE\n";
}

std::string LinearRecord(const std::string& name, const std::string& parameters, const std::string& a,
                         const std::string& b)
{
    return "*RELEVELIN          " + name + "\n*PARAMETRE " + parameters + "\n" + Tensors("A", a) + Tensors("B", b) +
           "*FIN_RELEVELIN\n";
}

std::string QuadraticRecord(const std::string& name, const std::string& parameters, const std::string& a,
                            const std::string& b, const std::string& c)
{
    return "*RELEVEQUAD         " + name + "\n*PARAMETRE " + parameters + "\n" + Tensors("A", a) + Tensors("B", b) +
           Tensors("C", c) + "*FIN_RELEVEQUAD\n";
}

}  // namespace

TEST_F(DataDeckRun, WeldSeamsOfEveryGeometryAndHistoriesOfTheThreeRecordKinds)
{
    // The same four records, one of each kind plus a second plain one, are reused in all three
    // histories below.
    const std::string records = PlainRecord("repos", "0. 20.", "0. 0. 0. 0. 0. 0.") +
                                LinearRecord("pression", "2. 20.", "80. 5. 0. 160. 0. -1.", "70. 4. 0. 150. 0. -1.") +
                                QuadraticRecord("choc", "2. 150.", "120. 6. 0. 190. 0. -2.", "100. 5. 0. 170. 0. -2.",
                                                "90. 5. 0. 165. 0. -1.") +
                                PlainRecord("retour", "0. 20.", "0. 0. 0. 0. 0. 0.");
    // Two cylinder plates, two sphere plates and one general component let the seams cover
    // cylinder–cylinder, cylinder–sphere, sphere–sphere and general–cylinder pairs. In H_ZONE the
    // *HISTORIQUE_UWZONE card comes after the records, and the deck still ends normally.
    const std::string data =
        "/ soudures et historiques\n" + Plate("V1", "TOLE_CYLINDRE", "12.") + Plate("V2", "TOLE_CYLINDRE", "14.") +
        Plate("FOND", "TOLE_SPHERE", "10.") + Plate("CALOTTE", "TOLE_SPHERE", "10.") +
        Plate("TUBULURE", "GENERAL", "8.") + "*UWZONE             PEAU\n*UWZONE_COMPOSANT   V1\n*FIN_UWZONE\n" +
        // longitudinal and circumferential seams on two cylinder plates, with and without
        // an imperfection
        Seam("LONGI", "V1", "V2", "*LONGITUDINAL\n" + Imperfection("1000. 1006. 994.", "1. 0. 0. 2.")) +
        Seam("LONGI_SANS", "V1", "V1", "*LONGITUDINAL\n") +
        Seam("CIRC", "V2", "V1", "*CIRCONFERENTIEL\n" + Imperfection("1000. 1000. 1000.", "1.5 0. 0. 0.")) +
        Seam("CIRC_SANS", "V1", "V2", "/ pas d'orientation ni d'imperfection\n") +
        // cylinder-sphere junction and sphere-sphere seam
        Seam("JONCTION", "V1", "FOND", Imperfection("1000. 1000. 1000.", "0.5 0. 0. 0.")) +
        Seam("CALOTTE", "FOND", "CALOTTE", Imperfection("2000. 2000. 2000.", "0. 0. -3. 0.")) +
        Seam("SPHERE_SANS", "CALOTTE", "FOND", "") +
        // a nozzle: a general component, no orientation and no imperfection
        Seam("PIQUAGE", "TUBULURE", "V1", "") + "*HISTORIQUE         H_CORDON\n*HISTORIQUE_CORDON  LONGI\n" + records +
        "*FIN_HISTORIQUE\n" + "*HISTORIQUE         H_ZONE\n" + records + "*HISTORIQUE_UWZONE  PEAU\n*FIN_HISTORIQUE\n" +
        "*HISTORIQUE         H_GORGE\n*HISTORIQUE_GORGE   PIQUAGE\n" + records + "*FIN_HISTORIQUE\n";
    const ProgramResult result = Run(kContext, data);
    EXPECT_EQ(result.status, 0);
    // Every line was read, in order, and echoed unchanged.
    EXPECT_EQ(result.errorOutput, kContext + "\n" + Latin9(data) + "\n" + kNormalEnd);

    // The same deck with a seam or a history broken fails with its own code.
    struct Case {
        std::string data;
        int code;
    };
    // Each case adds one block to the deck that passed above, so the failure comes from that
    // block. Redefining LONGI or H_ZONE gives 270 and 280. An imperfection on two cylinder plates
    // without an orientation card gives 160. *CIRCONFERENTIEL on the general TUBULURE gives 30.
    // The undefined V3 gives 170. A gorge history naming the zone PEAU gives 200.
    const Case cases[] = {
        {data + Seam("LONGI", "V1", "V2", ""), 270},
        {data + "*HISTORIQUE         H_ZONE\n*HISTORIQUE_UWZONE  PEAU\n" + records + "*FIN_HISTORIQUE\n", 280},
        {data + Seam("X", "V1", "V2", Imperfection("1000. 1000. 1000.", "1. 0. 0. 0.")), 160},
        {data + Seam("X", "TUBULURE", "V1", "*CIRCONFERENTIEL\n"), 30},
        {data + Seam("X", "V1", "V3", ""), 170},
        {data + "*HISTORIQUE         X\n*HISTORIQUE_GORGE   PEAU\n" + records + "*FIN_HISTORIQUE\n", 200},
    };
    for (const Case& c : cases) {
        const ProgramResult broken = Run(kContext, c.data);
        // Here 270 and 280 come back as statuses 14 and 24.
        EXPECT_EQ(broken.status, c.code & 0xFF) << c.code;
        // Only the code line of the trailer is searched, since each code has its own message text.
        EXPECT_NE(broken.errorOutput.find(" Code d'erreur : " + std::to_string(c.code) + " \n"), std::string::npos);
    }
}
