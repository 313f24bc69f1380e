// scripts/demo (make demo) on the example decks: one line per damage request, naming the report,
// the request's history and deck, and the total damage as the report's last total line says it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

std::string Output(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    status = ::pclose(pipe);
    return output;
}

std::string TotalOf(const std::string& report)
{
    const std::string label = "Taux d'endommagement total pour l'historique de contraintes : ";
    const std::size_t at = report.rfind(label);
    if (at == std::string::npos) return "";
    const std::size_t from = at + label.size();
    return report.substr(from, report.find('\n', from) - from);
}

TEST(DemoScript, OneLinePerRequestWithTheReportsTotal)
{
    const std::string out = MakeTempDirectory() + "/out";
    int status = -1;
    const std::string printed = Output(
        "LC_ALL=C " + std::string(PELNO_SOURCE_DIR) + "/scripts/demo " + ProgramPath() + " " + out + " 2>&1", status);
    EXPECT_EQ(status, 0) << printed;

    struct Request {
        const char* report;
        const char* request;
    };
    const std::vector<Request> requests = {{"gorge_piquage_N3.txt", "TRANSITOIRE_N3 (gorge_piquage.dat)"},
                                           {"piquage_N2.txt", "TRANSITOIRE (piquage.dat)"},
                                           {"dommage_SL_VIROLE_1.txt", "CYCLE_SL_VIROLE_1 (reservoir.dat)"},
                                           {"dommage_SC_FOND_INF.txt", "CYCLE_SC_FOND_INF (reservoir.dat)"}};
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), requests.size()) << printed;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const std::string total = TotalOf(ReadFile(out + "/" + requests[i].report));
        ASSERT_FALSE(total.empty()) << requests[i].report;
        const std::string& line = lines[i];
        EXPECT_EQ(line.rfind(out + "/" + requests[i].report + " ", 0), 0u) << line;
        EXPECT_NE(line.find(" " + std::string(requests[i].request) + " "), std::string::npos) << line;
        EXPECT_EQ(line.substr(line.size() - total.size() - 13), "total damage " + total) << line;
    }

    // Each deck's results files beside the reports: the JSON holds each of its requests with
    // the report's total, the CSV a header and one row per request.
    const std::vector<std::pair<std::string, std::size_t>> decks = {
        {"gorge_piquage", 1}, {"piquage", 1}, {"reservoir", 2}, {"vide", 0}};
    for (const auto& [deck, count] : decks) {
        const std::string json = ReadFile(out + "/" + deck + ".json");
        EXPECT_EQ(json.rfind("{\"program\":{\"name\":\"PelnoFatigue\"", 0), 0u) << deck;
        std::size_t rows = 0;
        const std::string csv = ReadFile(out + "/" + deck + ".csv");
        for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) ++rows;
        EXPECT_EQ(rows, count + 1) << deck;
    }

    // A second run starts the reports afresh: the same lines, not the totals of appended reports.
    const std::string again = Output(
        "LC_ALL=C " + std::string(PELNO_SOURCE_DIR) + "/scripts/demo " + ProgramPath() + " " + out + " 2>&1", status);
    EXPECT_EQ(again, printed);
}

}  // namespace
