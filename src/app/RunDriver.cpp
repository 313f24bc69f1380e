#include "app/RunDriver.h"

#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <unistd.h>

#include "app/ConsoleText.h"
#include "app/ProgressLine.h"
#include "app/ResultsFiles.h"
#include "app/RunInfo.h"
#include "app/RunStatus.h"
#include "damage/RunResults.h"
#include "deck/CPelnoFatigue.h"
#include "deck/CPelnoFatigueContexte.h"
#include "deck/ReadPosition.h"

namespace {

const char* const kUsage = "\n"
                           "Utilisation : PelnoFatigue.exe -d DATA -c CONTEXT -o OUTPUTDIR\n"
                           "\n"
                           "Options :\n"
                           "  -h,--help\n"
                           "      Fait apparaître ce message d'erreur\n"
                           "  -d,--data DATA\n"
                           "      Permet de définir le chemin complet du fichier de données\n"
                           "  -c,--context CONTEXT\n"
                           "      Permet de définir le chemin complet du fichier de contexte\n"
                           "      contexte : définitions des courbes de fatigue\n"
                           "                 définitions des classification de zone soudée selon C11.A5\n"
                           "                 définitions des matériaux souvent utilisés\n"
                           "  -o,--outputdir OUTPUTDIR\n"
                           "      Permet de définir le chemin complet du répertoire qui contiendra les résultats\n"
                           "\n"
                           "  --json FICHIER\n"
                           "      Écrit les résultats de toutes les demandes dans un fichier JSON\n"
                           "  --csv FICHIER\n"
                           "      Écrit une ligne de chiffres clés par demande dans un fichier CSV\n"
                           "  --html REPERTOIRE\n"
                           "      Écrit dans ce répertoire une page HTML de graphiques par demande\n"
                           "  --version\n"
                           "      Affiche le nom et la version du programme\n"
                           "\n";

std::int32_t Usage(std::int32_t status)
{
    WriteConsole(kUsage);
    std::cerr.flush();
    return status;
}

std::int32_t MissingValue(const std::string& message)
{
    WriteConsole(std::string(message) + "\n");
    std::cerr.flush();
    return 1;
}

std::int32_t Stop(std::int32_t code)
{
    PrintRunStatus(code);
    return code;
}

bool Is(const char* argument, const char* shortForm, const char* longForm)
{
    return std::strcmp(argument, shortForm) == 0 || std::strcmp(argument, longForm) == 0;
}

std::string StartTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc {};
    char text[32] = "";
    if (gmtime_r(&now, &utc) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

std::int32_t RunPelnoFatigue(int argc, const char* const* argv)
{
    // Created before the command line is looked at; the study goes first on the way out.
    CPelnoFatigueContexte library;
    CPelnoFatigue study;

    // --version anywhere on the line: the program's name and version on the standard output,
    // status 0, nothing else read or written.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "PelnoFatigue " PELNO_VERSION "\n";
            std::cout.flush();
            return 0;
        }
    }

    if (argc < 4) return Usage(1);
    for (int i = 1; i < argc; ++i) {
        if (Is(argv[i], "-h", "--help")) return Usage(0);
    }

    RunInfo run;
    run.version = PELNO_VERSION;
    run.startTime = StartTime();
    for (int i = 0; i < argc; ++i) run.arguments.emplace_back(argv[i]);
    // The results files are known before any option is acted upon, so that a run that stops
    // on the context or data file still writes them (the pair loop takes them again, in order).
    ResultsFiles files;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--json") == 0) files.jsonPath = argv[i + 1];
        if (std::strcmp(argv[i], "--csv") == 0) files.csvPath = argv[i + 1];
        if (std::strcmp(argv[i], "--html") == 0) files.htmlDirectory = argv[i + 1];
    }
    RunResults results;
    // The end of the run: the results files asked, then the end-of-run block. readFile: the
    // card file whose reading gave the code, when one did (its last line read is then told).
    const auto finish = [&](std::int32_t code, const std::string* readFile) {
        run.code = code;
        const CardPosition& position = ReadPosition::Last();
        if (code != 0 && readFile != nullptr && position.file == *readFile && position.line > 0) {
            run.stoppedOnCard = true;
            run.stop = position;
        }
        if (files.Wanted()) {
            // Written whatever the end of the run; one that cannot be written ends it like a
            // report that cannot (code 290), unless an error ended it already.
            const std::int32_t written = files.Write(run, results);
            if (written != 0 && run.code == 0) run.code = written;
        }
        return Stop(run.code);
    };

    bool dataGiven = false;
    bool contextGiven = false;
    bool outputGiven = false;
    for (int i = 1; i < argc; i += 2) {
        const char* option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(option, "--json") == 0 || std::strcmp(option, "--csv") == 0 ||
            std::strcmp(option, "--html") == 0) {
            // The results files: taken now, checked once the command line is read.
            if (!hasValue) {
                return MissingValue(std::strcmp(option, "--html") == 0
                                        ? "L'option --html impose de fournir le chemin complet du répertoire des "
                                          "pages en argument"
                                        : std::string("L'option ") + option +
                                              " impose de fournir le chemin complet du fichier de résultats en "
                                              "argument");
            }
            std::string& path = std::strcmp(option, "--json") == 0  ? files.jsonPath
                                : std::strcmp(option, "--csv") == 0 ? files.csvPath
                                                                    : files.htmlDirectory;
            path = argv[i + 1];
        } else if (Is(option, "-d", "--data")) {
            if (!hasValue) {
                return MissingValue(
                    "L'option -d impose de fournir le chemin complet du fichier de données en argument");
            }
            run.dataFile = argv[i + 1];
            const std::int32_t code = study.SetInputFile(argv[i + 1]);
            if (code != 0) return finish(code, nullptr);
            dataGiven = true;
        } else if (Is(option, "-c", "--context")) {
            if (!hasValue) {
                return MissingValue(
                    "L'option -c impose de fournir le chemin complet du fichier de contexte en argument");
            }
            run.contextFiles.emplace_back(argv[i + 1]);
            std::int32_t code = library.Read(argv[i + 1]);
            if (code != 0) return finish(code, &run.contextFiles.back());
            code = study.SetContext(library);
            if (code != 0) return finish(code, nullptr);
            contextGiven = true;
        } else if (Is(option, "-o", "--outputdir")) {
            if (!hasValue) {
                return MissingValue(
                    "L'option -o impose de fournir le chemin complet du répertoire de sortie en argument");
            }
            const std::int32_t code = study.SetOutputDirectory(argv[i + 1]);
            if (code != 0) return finish(code, nullptr);
            outputGiven = true;
        } else {
            return Usage(1);
        }
    }
    if (!dataGiven || !contextGiven || !outputGiven) return Usage(1);

    // Beyond the reports: the results kept for the files asked, and on a terminal the progress
    // of each search. Neither changes a report nor what the console shows in a pipe or a file.
    results.keep = files.Wanted();
    ProgressLine progress(std::cerr);
    if (::isatty(STDERR_FILENO) == 1) {
        results.progress = [&progress](std::size_t request, std::size_t done, std::size_t total) {
            progress.Show(request, done, total);
        };
        results.searchEnded = [&progress] { progress.Erase(); };
    }
    if (results.keep || results.progress) study.SetResults(&results);
    if (files.Wanted()) {
        const std::int32_t code = files.Check();
        if (code != 0) return Stop(code);
    }

    const std::int32_t code = study.Read();
    progress.Erase();
    return finish(code, &run.dataFile);
}
