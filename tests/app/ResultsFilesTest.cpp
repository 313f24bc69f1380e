// The results files of a run (--json FILE, --csv FILE) through the real executable, on every
// example and identity deck: the JSON document validates against docs/results.schema.json, its
// total damage of every request is the figure its text report prints, the CSV table says what
// the JSON says, and the reports and console stay the recorded identity bytes. Then the ends of a
// run: a path that cannot be written (before or while writing), the card where reading stopped,
// the progress line on a terminal and never in a pipe.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kSource = PELNO_SOURCE_DIR;
const std::string kIdentity = std::string(PELNO_TEST_DATA) + "/identity";

struct Deck {
    std::string name;  // the identity case of the C locale
    std::string path;  // relative to the source tree
};

// The decks of the identity cases run in the C locale (every deck has one): the example decks
// and the identity decks.
std::vector<Deck> IdentityDecks()
{
    std::vector<Deck> decks;
    std::ifstream in(kIdentity + "/cases.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, deck, locale;
        if (words >> name >> deck >> locale && locale == "C") decks.push_back({name, deck});
    }
    return decks;
}

std::string Shell(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    const int raw = ::pclose(pipe);
    if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// One CSV table read by RFC 4180 (quoted fields, doubled quotes, CR LF row ends).
std::vector<std::vector<std::string>> ParseCsv(const std::string& text, std::string& problem)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    problem = "unterminated quoted field";
                    return rows;
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        }
        while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') field += text[i++];
        if (i >= text.size()) {
            problem = "last row without CR LF";
            return rows;
        }
        row.push_back(field);
        field.clear();
        if (text[i] == ',') {
            ++i;
        } else if (text.compare(i, 2, "\r\n") == 0) {
            rows.push_back(row);
            row.clear();
            i += 2;
        } else {
            problem = "a row ends without CR LF";
            return rows;
        }
    }
    return rows;
}

// The total lines of a report in order: the printed figure of "... de contraintes : X", or "0"
// for the zero-damage line "... étudié : 0." (or ": 0").
std::vector<std::string> ReportTotals(const std::string& report)
{
    const std::string total = "Taux d'endommagement total pour l'historique de contraintes : ";
    const std::string zero = "Taux d'endommagement total pour l'historique étudié : ";
    std::vector<std::string> totals;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, total.size(), total) == 0) {
            std::string figure = line.substr(total.size());
            figure.erase(0, figure.find_first_not_of(' '));
            totals.push_back(figure);
        } else if (line.compare(0, zero.size(), zero) == 0) {
            totals.push_back("0");
        }
    }
    return totals;
}

std::string Scientific4(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4e", value);  // the test runs in the C locale
    return text;
}

// A CSV number field against the JSON value: both empty/null, or the same double.
::testing::AssertionResult SameFigure(const std::string& field, const Json& value)
{
    if (value.is_null()) {
        if (field.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "CSV has " << field << ", JSON null";
    }
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), parsed);
    if (error != std::errc() || end != field.data() + field.size())
        return ::testing::AssertionFailure() << "CSV field '" << field << "' is not a number";
    if (parsed != value.get<double>())
        return ::testing::AssertionFailure() << "CSV " << field << " != JSON " << value.dump();
    return ::testing::AssertionSuccess();
}

std::string TextOrEmpty(const Json& value)
{
    return value.is_null() ? std::string() : value.get<std::string>();
}

class ResultsFiles : public ::testing::Test {
protected:
    // Runs a deck as the identity cases do (copies of the deck and of the identity library in
    // an empty directory, reports into out/), with the JSON and CSV files asked.
    ProgramResult RunDeck(const Deck& deck, const std::string& dir)
    {
        WriteFile(dir + "/deck.dat", ReadFile(kSource + "/" + deck.path));
        WriteFile(dir + "/contexte.txt", ReadFile(kIdentity + "/contexte.txt"));
        fs::create_directory(dir + "/out");
        return RunProgram(
            {"-d", "deck.dat", "-c", "contexte.txt", "-o", "out/", "--json", "results.json", "--csv", "results.csv"},
            dir, {"LC_ALL=C"});
    }
};

TEST_F(ResultsFiles, EveryDeckValidatesAgreesWithItsReportsAndLeavesThemAsRecorded)
{
    const std::vector<Deck> decks = IdentityDecks();
    ASSERT_GE(decks.size(), 40u);
    std::vector<std::string> documents;
    std::set<std::string> statuses;
    std::set<std::string> kinds;
    for (const Deck& deck : decks) {
        SCOPED_TRACE(deck.name);
        const std::string dir = MakeTempDirectory();
        const ProgramResult result = RunDeck(deck, dir);
        ASSERT_FALSE(result.signaled);
        const std::string expected = kIdentity + "/expected/" + deck.name;

        // The options change neither the console, nor the status, nor any report.
        EXPECT_EQ(std::to_string(result.status) + "\n", ReadFile(expected + "/status"));
        EXPECT_TRUE(result.errorOutput == ReadFile(expected + "/console"));
        std::size_t reports = 0;
        if (fs::exists(expected + "/reports")) {
            for (const auto& entry : fs::directory_iterator(expected + "/reports")) {
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(ReadFile(dir + "/out/" + name) == ReadFile(entry.path().string())) << name;
                ++reports;
            }
        }
        EXPECT_EQ(
            static_cast<std::size_t>(std::distance(fs::directory_iterator(dir + "/out"), fs::directory_iterator())),
            reports);

        const std::string text = ReadFile(dir + "/results.json");
        ASSERT_FALSE(text.empty());
        documents.push_back(dir + "/results.json");
        const Json document = Json::parse(text);
        EXPECT_EQ(document["endStatus"]["code"].get<int>() % 256, result.status);

        // Each total the JSON gives is the figure the request's report prints, in the order
        // the requests appended to their report; every total line of a report is accounted for.
        std::map<std::string, std::vector<std::string>> totals;
        std::map<std::string, std::size_t> used;
        for (const Json& request : document["requests"]) {
            statuses.insert(request["status"].get<std::string>());
            kinds.insert(request["kind"].get<std::string>());
            if (request["reportPath"].is_null()) continue;
            const std::string path = request["reportPath"].get<std::string>();
            if (totals.count(path) == 0) totals[path] = ReportTotals(ReadFile(dir + "/" + path));
            const std::string status = request["status"].get<std::string>();
            if (status != "complete" && status != "zeroDamage") continue;
            std::vector<std::string>& lines = totals[path];
            std::size_t& next = used[path];
            ASSERT_LT(next, lines.size()) << "request " << request["number"] << ": no total line left in " << path;
            const double total = request["totalDamage"].get<double>();
            EXPECT_EQ(status == "zeroDamage" ? std::string("0") : Scientific4(total), lines[next])
                << "request " << request["number"] << " in " << path;
            if (status == "zeroDamage") {
                EXPECT_EQ(total, 0.0);
            }
            ++next;
        }
        for (const auto& [path, lines] : totals) EXPECT_EQ(used[path], lines.size()) << path;

        // The CSV table: the header, then one row per request saying what the JSON says.
        std::string problem;
        const auto rows = ParseCsv(ReadFile(dir + "/results.csv"), problem);
        ASSERT_EQ(problem, "");
        ASSERT_EQ(rows.size(), document["requests"].size() + 1);
        EXPECT_EQ(rows[0], (std::vector<std::string> {"request", "report_file", "kind", "zone", "method", "criterion",
                                                      "theta_deg", "phi_deg", "N0", "cycles", "largest_range_MPa",
                                                      "total_damage", "status", "program_version"}));
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const Json& request = document["requests"][r - 1];
            const std::vector<std::string>& row = rows[r];
            ASSERT_EQ(row.size(), 14u);
            EXPECT_EQ(row[0], std::to_string(request["number"].get<int>()));
            EXPECT_EQ(row[1], TextOrEmpty(request["reportFile"]));
            EXPECT_EQ(row[2], request["kind"].get<std::string>());
            EXPECT_EQ(row[3], request["zone"].get<std::string>());
            EXPECT_EQ(row[4], TextOrEmpty(request["method"]));
            EXPECT_EQ(row[5], TextOrEmpty(request["criterion"]));
            EXPECT_TRUE(SameFigure(row[6], request["thetaDegrees"]));
            EXPECT_TRUE(SameFigure(row[7], request["phiDegrees"]));
            EXPECT_TRUE(SameFigure(row[8], request["N0"]));
            EXPECT_TRUE(SameFigure(row[9], request["cycleCount"]));
            EXPECT_TRUE(SameFigure(row[10], request["largestRange"]));
            EXPECT_TRUE(SameFigure(row[11], request["totalDamage"]));
            EXPECT_EQ(row[12], request["status"].get<std::string>());
            EXPECT_EQ(row[13], document["program"]["version"].get<std::string>());
        }
    }
    // The decks reach every kind and the ends that matter.
    EXPECT_EQ(kinds, (std::set<std::string> {"unweldedZone", "weldSeam", "weldThroat"}));
    for (const char* status : {"complete", "zeroDamage", "failed", "plasticityRequired"})
        EXPECT_EQ(statuses.count(status), 1u) << status;

    // One validator run for all documents (it also checks that spoiled documents fail).
    std::string command = "/usr/bin/python3 " + Quoted(kSource + "/tests/support/validate_results.py") + " " +
                          Quoted(kSource + "/docs/results.schema.json");
    for (const std::string& document : documents) command += " " + Quoted(document);
    int status = -1;
    const std::string output = Shell(command + " 2>&1", &status);
    EXPECT_EQ(status, 0) << output;
    for (const std::string& document : documents) fs::remove_all(fs::path(document).parent_path());
}

// A weld-seam request with its damage map and cycles, checked against the report's own figures
// (the critical plane and origin the report prints, 5184 planes whose best is that plane).
TEST_F(ResultsFiles, DamageMapHoldsTheCriticalPlane)
{
    const std::string dir = MakeTempDirectory();
    const ProgramResult result = RunDeck({"example-reservoir", "examples/reservoir.dat"}, dir);
    ASSERT_EQ(result.status, 0);
    const Json document = Json::parse(ReadFile(dir + "/results.json"));
    for (const Json& request : document["requests"]) {
        const Json& map = request["result"]["damageMap"];
        ASSERT_EQ(map["damage"].size(), 5184u);
        ASSERT_EQ(map["thetaDegrees"].size(), 72u);
        // The angles run from 0 to 177.5 degrees by 2.5.
        EXPECT_NEAR(map["thetaDegrees"][71].get<double>(), 177.5, 1e-6);
        const Json& plane = request["result"]["criticalPlane"];
        const auto index = static_cast<std::size_t>(std::lround(plane["thetaDegrees"].get<double>() / 2.5)) * 72 +
                           static_cast<std::size_t>(std::lround(plane["phiDegrees"].get<double>() / 2.5));
        EXPECT_EQ(map["damage"][index].get<double>(), plane["damage"].get<double>());
        EXPECT_EQ(map["N0"][index].get<int>(), plane["N0"].get<int>());
        double largest = 0.0;
        for (const Json& damage : map["damage"]) largest = std::max(largest, damage.get<double>());
        EXPECT_EQ(largest, plane["damage"].get<double>());
    }
    fs::remove_all(dir);
}

// A deck whose reading stops on a card: the end status gives the file, the number of the line
// and its text (the console only echoes the lines).
TEST_F(ResultsFiles, ReadingStopTellsFileLineAndText)
{
    struct Case {
        const char* what;
        std::string data;
        std::string context;
        bool stopInContext;
        int code;
        std::size_t line;
        std::string text;
        bool endOfFile;
    };
    const std::string library = ReadFile(kIdentity + "/contexte.txt");
    // A request whose computation fails (its first request stops on the mean-stress law, 210):
    // reading stopped on the end card of its block, the first "*FIN_DOMMAGE" of the deck, whose
    // line number is counted here.
    const std::string failing = ReadFile(kSource + "/tests/data/identity/decks/uw-random-12-inox.dat");
    const std::size_t endCard = failing.find("\n*FIN_DOMMAGE") + 1;
    const auto endCardLine = static_cast<std::size_t>(std::count(failing.begin(), failing.begin() + endCard, '\n')) + 1;
    const std::vector<Case> cases = {
        {"unknown card in the data file (after a blank line, with CR LF)",
         "/ un commentaire\n\n*INCONNUE  x\r\n*COMPOSANT\n", library, false, 40, 3, "*INCONNUE  x", false},
        {"unknown card in the context file", "/ vide\n", "/ c\n*BIDON\n", true, 40, 2, "*BIDON", false},
        {"block left open at the end of the file", "/ a\n*COMPOSANT          C1\n*TYPE TOLE_CYLINDRE\n", library, false,
         50, 3, "*TYPE TOLE_CYLINDRE", true},
        {"last line without its line feed", "/ a\n*COMPOSANT          C1\n*TYPE TOLE_CYLINDRE", library, false, 50, 3,
         "*TYPE TOLE_CYLINDRE", true},
        {"request that fails", failing, library, false, 210, endCardLine, "*FIN_DOMMAGE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = MakeTempDirectory();
        WriteFile(dir + "/deck.dat", c.data);
        WriteFile(dir + "/lib.txt", c.context);
        const ProgramResult result =
            RunProgram({"-d", "deck.dat", "-c", "lib.txt", "-o", "./", "--json", "r.json"}, dir, {"LC_ALL=C"});
        EXPECT_EQ(result.status, c.code);
        const Json status = Json::parse(ReadFile(dir + "/r.json"))["endStatus"];
        EXPECT_EQ(status["code"], c.code);
        ASSERT_TRUE(status["stop"].is_object()) << status.dump();
        EXPECT_EQ(status["stop"]["file"], c.stopInContext ? "lib.txt" : "deck.dat");
        EXPECT_EQ(status["stop"]["line"], c.line);
        EXPECT_EQ(status["stop"]["text"], c.text);
        EXPECT_EQ(status["stop"]["endOfFile"], c.endOfFile);
        if (c.code == 40) {
            EXPECT_EQ(status["hints"].size(), 6u);
        }
        fs::remove_all(dir);
    }
}

// A path that cannot be written ends the run with code 290, like a report that cannot be
// written: checked before the run (no report begun), and never a half-written file.
TEST_F(ResultsFiles, UnwritablePathEndsTheRunWith290BeforeAnyReport)
{
    const std::string dir = MakeTempDirectory();
    WriteFile(dir + "/deck.dat", ReadFile(kSource + "/examples/piquage.dat"));
    WriteFile(dir + "/contexte.txt", ReadFile(kIdentity + "/contexte.txt"));
    fs::create_directory(dir + "/out");
    fs::create_directory(dir + "/a-directory");
    const std::string end = " \n Fin anormale du travail \n Code d'erreur : 290 \n" + std::string(14, ' ') +
                            Latin9("Le fichier de résultats n'est pas disponible ") + "\n \n";
    struct stat nullDevice { };
    ASSERT_EQ(::stat("/dev/null", &nullDevice), 0);
    const std::vector<std::vector<std::string>> cases = {
        {"--json", "absent/r.json"},  // a directory that does not exist
        {"--csv", "absent/r.csv"},
        {"--json", "a-directory"},             // a directory in place of the file
        {"--json", "/dev/null"},               // a device is never replaced, even by root
        {"--csv", "/proc/pelno-results.csv"},  // a directory nobody may create files in
        {"--json", "r.json", "--csv", "absent/r.csv"},
    };
    for (const std::vector<std::string>& files : cases) {
        SCOPED_TRACE(files[1]);
        std::vector<std::string> args = {"-d", "deck.dat", "-c", "contexte.txt", "-o", "out/"};
        args.insert(args.end(), files.begin(), files.end());
        const ProgramResult result = RunProgram(args, dir, {"LC_ALL=C"});
        EXPECT_EQ(result.status, 290 % 256);
        ASSERT_GE(result.errorOutput.size(), end.size());
        EXPECT_EQ(result.errorOutput.substr(result.errorOutput.size() - end.size()), end);
        EXPECT_TRUE(fs::is_empty(dir + "/out"));  // no report begun
        EXPECT_FALSE(fs::exists(dir + "/r.json"));
    }
    struct stat after { };
    ASSERT_EQ(::stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, nullDevice.st_rdev);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().rfind(".pelnofatigue-", 0), 0u) << entry.path();
    fs::remove_all(dir);
}

// The file system refuses the bytes while the file is written (here a file-size limit the
// shell sets, as a full disk would): code 290, the text report complete, no JSON file, no
// temporary file left, and an earlier results file at the same path kept whole.
TEST_F(ResultsFiles, WriteFailureLeavesNoHalfFileAndTheReportWhole)
{
    const std::string dir = MakeTempDirectory();
    WriteFile(dir + "/deck.dat", ReadFile(kSource + "/examples/piquage.dat"));
    WriteFile(dir + "/contexte.txt", ReadFile(kIdentity + "/contexte.txt"));
    fs::create_directory(dir + "/out");
    const std::string expected = kIdentity + "/expected/example-piquage";
    const std::string report = ReadFile(expected + "/reports/piquage_N2.txt");
    const std::string before = "{\"an earlier\": \"document\"}\n";
    WriteFile(dir + "/r.json", before);
    // 100 blocks (51200 bytes in 512-byte blocks, 102400 in 1024-byte ones): more than the report
    // (about 49 KB), less than the JSON document (its damage map alone is larger).
    ASSERT_LT(report.size(), 51200u);
    int status = -1;
    const std::string console =
        Shell("cd " + Quoted(dir) + " && ulimit -f 100 && trap '' XFSZ && LC_ALL=C exec " + Quoted(ProgramPath()) +
                  " -d deck.dat -c contexte.txt -o out/ --json r.json 2>&1 >/dev/null",
              &status);
    EXPECT_EQ(status, 290 % 256) << console;
    // The console is the normal run's up to its end-of-run block, which gives 290.
    const std::string normal = ReadFile(expected + "/console");
    const std::string end = " \n Fin anormale du travail \n Code d'erreur : 290 \n" + std::string(14, ' ') +
                            Latin9("Le fichier de résultats n'est pas disponible ") + "\n \n";
    const std::string normalEnd = " \n Fin normale du travail \n \n";
    ASSERT_GT(normal.size(), normalEnd.size());
    EXPECT_TRUE(console == normal.substr(0, normal.size() - normalEnd.size()) + end);
    EXPECT_TRUE(ReadFile(dir + "/out/piquage_N2.txt") == report);
    EXPECT_EQ(ReadFile(dir + "/r.json"), before);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().rfind(".pelnofatigue-", 0), 0u) << entry.path();
    fs::remove_all(dir);
}

// On a terminal (a pseudo-terminal made by script) each search shows its progress line; in a
// pipe the console is exactly the recorded one, progress or no progress asked.
TEST_F(ResultsFiles, ProgressOnATerminalOnlyNeverInAPipe)
{
    const std::string dir = MakeTempDirectory();
    WriteFile(dir + "/deck.dat", ReadFile(kSource + "/examples/piquage.dat"));
    WriteFile(dir + "/contexte.txt", ReadFile(kIdentity + "/contexte.txt"));
    fs::create_directory(dir + "/out");
    const std::string run =
        "cd " + Quoted(dir) + " && LC_ALL=C " + Quoted(ProgramPath()) + " -d deck.dat -c contexte.txt -o out/";

    int status = -1;
    const std::string terminal = Shell("script -q -e -c " + Quoted(run + " --json r.json") + " /dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(terminal.find(Latin9("Demande 1 : plan ")), std::string::npos) << terminal.substr(0, 400);
    EXPECT_NE(terminal.find(" / 5184, "), std::string::npos);

    const std::string expected = ReadFile(kIdentity + "/expected/example-piquage/console");
    for (const char* extra : {"", " --json r.json --csv r.csv"}) {
        fs::remove_all(dir + "/out");
        fs::create_directory(dir + "/out");
        const std::string piped = Shell(run + extra + " 2>&1 >/dev/null | cat", &status);
        EXPECT_TRUE(piped == expected) << "options:" << extra;
        EXPECT_EQ(piped.find("Demande 1 : plan"), std::string::npos);
    }
    fs::remove_all(dir);
}

}  // namespace
