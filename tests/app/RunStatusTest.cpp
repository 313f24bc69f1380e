/*
 * Checks the block that PrintRunStatus writes to standard error when a run ends: three lines for a
 * normal end, and for an abnormal end the code plus its indented text, in Latin9 form. StatusBlock
 * captures that block by pointing std::cerr at a string buffer for the single call, so each test
 * compares whole strings.
 */
#include "app/RunStatus.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "support/RunProgram.h"

namespace {

std::string StatusBlock(std::int32_t code)
{
    std::ostringstream captured;
    // The previous buffer must be put back before returning; otherwise std::cerr would keep
    // pointing into `captured`, which is destroyed when this helper returns.
    std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
    PrintRunStatus(code);
    std::cerr.rdbuf(previous);
    return captured.str();
}

// Every text line below the code line starts with these 14 blanks.
const std::string kIndent(14, ' ');

}  // namespace

TEST(RunStatus, NormalEndIsThreeLines)
{
    // Code 0 gets no code line and no text, only the end message between blanks.
    EXPECT_EQ(StatusBlock(0), " \n Fin normale du travail \n \n");
}

TEST(RunStatus, DocumentedCodeShowsItsTextInLatin9)
{
    // Code 380, line by line: a blank, the abnormal end, the code, the indented text, a blank.
    EXPECT_EQ(StatusBlock(380), " \n Fin anormale du travail \n Code d'erreur : 380 \n" + kIndent +
                                    Latin9("Le composant auquel l'on se réferre n'existe pas ") + "\n \n");
}

TEST(RunStatus, UnknownCardCodeAddsItsSixHints)
{
    const std::string expected =
        " \n Fin anormale du travail \n Code d'erreur : 40 \n" + kIndent + Latin9("Carte de donnée inconnue ") + "\n" +
        kIndent + Latin9("Vérifiez que chaque ligne de données commence par les caractères * ou \\ ") + "\n" + kIndent +
        Latin9("Vérifiez qu'aucune ligne de données ne commence par un caractère blanc ") + "\n" + kIndent +
        Latin9("Vérifiez qu'aucune ligne de données ne commence par une action inconnue") + "\n" + kIndent +
        Latin9("Vérifiez que votre éditeur de texte ne place pas des balises autours des mots ") + "\n" + kIndent +
        Latin9("Créez votre fichier de données avec un éditeur de texte du type Notepad++, ... ") + "\n" + kIndent +
        Latin9("Dans votre éditeur de texte sauvegardez votre fichier de données en ASCII ou UTF-8 avec ou sans BOM") +
        "\n" + " \n";
    EXPECT_EQ(StatusBlock(40), expected);
}

TEST(RunStatus, CodesOutsideTheTableAreUndocumented)
{
    // Codes just past the table (485, 490), below the first entry (1, 5), negative or far above
    // must all fall to the undocumented text.
    for (std::int32_t code : {1, 5, 485, 490, -10, 1000}) {
        EXPECT_EQ(StatusBlock(code), " \n Fin anormale du travail \n Code d'erreur : " + std::to_string(code) + " \n" +
                                         kIndent + Latin9("Erreur non documentée, contactez le TOLVE ") + "\n \n")
            << code;
    }
}

TEST(RunStatus, EveryDocumentedCodeHasOneTextLine)
{
    // Table of the console texts, checked against the block for a sample of the codes nothing
    // raises and of codes with accented letters.
    struct Case {
        std::int32_t code;
        const char* text;
    };
    const Case cases[] = {
        {10, "Erreur inconnue"},
        {180, "Un des composants que le cordon lie entre eux n'existe pas"},
        {230, "La méthode demandée n'est pas programmée dans la version actuelle du logiciel"},
        {340, "Erreur interne au logiciel - stratégie de résolution non définie, contactez le TOLVE"},
        {330, "La demande de calcul du taux d'endommagement est invalide - méthode de comptage des cycles non définie"},
        {480, "Matériau - la température d'entrée sort de l'intervalle des températures fournies"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusBlock(c.code), " \n Fin anormale du travail \n Code d'erreur : " + std::to_string(c.code) +
                                           " \n" + kIndent + Latin9(std::string(c.text) + " ") + "\n \n");
    }
    // Every multiple of ten from 10 to 480 must have its own table entry, with no fallback to the
    // undocumented text.
    for (std::int32_t code = 10; code <= 480; code += 10) {
        const std::string block = StatusBlock(code);
        EXPECT_EQ(block.find("non documentée"), std::string::npos) << code;
        int lines = 0;
        for (char c : block) lines += c == '\n';
        // Five newlines are blank, end, code, text and blank; code 40 adds its six hint lines, so
        // 5 + 6 = 11.
        EXPECT_EQ(lines, code == 40 ? 11 : 5) << code;
    }
}
