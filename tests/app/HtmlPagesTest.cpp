// The pages of --html: one per request, named after its number and report, the verdict equal
// to the report's total, every plot of the request's kind present, the texts of the files
// escaped, a failed or zero-damage request told plainly.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/HtmlPages.h"
#include "app/HtmlText.h"
#include "support/RunProgram.h"

namespace {

// Counts occurrences that may overlap, because each search resumes one byte after the last match:
// "aaa" holds "aa" twice.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Returns the entry names without "." and "..", sorted by the set. A directory that cannot be
// opened gives an empty set, so a page directory that was never written compares equal to "no
// pages".
std::set<std::string> Files(const std::string& directory)
{
    std::set<std::string> names;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

// The total of the k-th report (0, 1, ...) of a report file, as the report prints it.
std::string ReportTotal(const std::string& report, std::size_t k)
{
    const std::string label = "Taux d'endommagement total pour l'historique de contraintes : ";
    std::size_t at = std::string::npos;
    // Walks past k labels: for k = 1 the first match at p sets from = p + 1, seen becomes 1 and
    // the next find is kept. A file with fewer than k + 1 labels ends with at == npos and an empty
    // result.
    for (std::size_t from = 0, seen = 0;; ++seen) {
        at = report.find(label, from);
        if (at == std::string::npos || seen == k) break;
        from = at + 1;
    }
    if (at == std::string::npos) return "";
    // The value runs to the next newline after any blanks; with no newline, find gives npos and
    // substr keeps the rest of the report.
    std::size_t from = at + label.size();
    while (report[from] == ' ') ++from;
    return report.substr(from, report.find('\n', from) - from);
}

// The total the page's verdict shows, with a '.' for the comma.
std::string PageTotal(const std::string& page)
{
    // Only the first total cell is read. Its comma decimal mark is turned into '.' so the text can
    // be compared byte for byte with a report's total.
    const std::string mark = "<dd class=\"total\">";
    const std::size_t at = page.find(mark);
    if (at == std::string::npos) return "";
    const std::size_t from = at + mark.size();
    std::string total = page.substr(from, page.find('<', from) - from);
    std::replace(total.begin(), total.end(), ',', '.');
    return total;
}

// The ids of the page's plots, in order.
std::vector<std::string> Plots(const std::string& page)
{
    std::vector<std::string> ids;
    // Ids come back in the order the plots appear in the page, so a comparison with an expected
    // list also checks their order.
    const std::string mark = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" id=\"";
    for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
        const std::size_t from = at + mark.size();
        ids.push_back(page.substr(from, page.find('"', from) - from));
    }
    return ids;
}

// Nothing that a browser could fetch, and no script.
void ExpectSelfContained(const std::string& page, const std::string& name)
{
    EXPECT_EQ(page.find("<script"), std::string::npos) << name;
    EXPECT_EQ(page.find("src="), std::string::npos) << name;
    EXPECT_EQ(page.find("href="), std::string::npos) << name;
    EXPECT_EQ(page.find("url(http"), std::string::npos) << name;
    // The SVG namespace declarations are the only "://" allowed; any other scheme-style text makes
    // the counts differ.
    EXPECT_EQ(Count(page, "://"), Count(page, "xmlns=\"http://www.w3.org/2000/svg\"")) << name;
    EXPECT_EQ(HtmlText::Utf8(page), page) << name;  // valid UTF-8 throughout
    // The page must end exactly with the closing tag and one newline, so a truncated or padded
    // page fails.
    EXPECT_EQ(page.rfind("</html>\n"), page.size() - 8) << name;
}

TEST(HtmlPages, OnePagePerExampleRequestWithTheReportsTotalAndEveryPlot)
{
    struct Deck {
        const char* data;
        std::vector<std::string> pages;
        std::vector<std::string> reports;
        std::vector<std::string> plots;
    };
    // Plane searches show a "carte" plot, while the throat deck shows "origines" in its place; the
    // other four ids and their order are shared.
    const std::vector<std::string> planes = {"historique", "carte", "serie", "courbe", "parts"};
    const std::vector<std::string> throat = {"historique", "origines", "serie", "courbe", "parts"};
    const Deck decks[] = {
        {"piquage.dat", {"01-piquage_N2.txt.html"}, {"piquage_N2.txt"}, planes},
        {"reservoir.dat",
         {"01-dommage_SL_VIROLE_1.txt.html", "02-dommage_SC_FOND_INF.txt.html"},
         {"dommage_SL_VIROLE_1.txt", "dommage_SC_FOND_INF.txt"},
         planes},
        {"gorge_piquage.dat", {"01-gorge_piquage_N3.txt.html"}, {"gorge_piquage_N3.txt"}, throat},
    };
    for (const Deck& deck : decks) {
        const std::string out = MakeTempDirectory();
        const std::string html = MakeTempDirectory();
        // LC_ALL=C keeps the run's locale fixed, so the report totals compared below do not depend
        // on the machine's settings.
        const ProgramResult run =
            RunProgram({"-d", std::string(PELNO_SOURCE_DIR) + "/examples/" + deck.data, "-c",
                        std::string(PELNO_SOURCE_DIR) + "/examples/contexte.txt", "-o", out + "/", "--html", html},
                       "", {"LC_ALL=C"});
        ASSERT_EQ(run.status, 0) << deck.data;
        // The page set must equal the expected set exactly, so a missing page and an extra page
        // both fail.
        EXPECT_EQ(Files(html), std::set<std::string>(deck.pages.begin(), deck.pages.end())) << deck.data;
        for (std::size_t k = 0; k < deck.pages.size(); ++k) {
            const std::string page = ReadFile(html + "/" + deck.pages[k]);
            // k is 0 because each report file in these decks holds a single request.
            const std::string total = ReportTotal(ReadFile(out + "/" + deck.reports[k]), 0);
            ASSERT_FALSE(total.empty()) << deck.reports[k];
            EXPECT_EQ(PageTotal(page), total) << deck.pages[k];
            EXPECT_EQ(Plots(page), deck.plots) << deck.pages[k];
            EXPECT_NE(page.find("<table class=\"cycles\">"), std::string::npos) << deck.pages[k];
            EXPECT_NE(page.find("Cycle le plus endommageant"), std::string::npos) << deck.pages[k];
            ExpectSelfContained(page, deck.pages[k]);
        }
    }
}

// Every identity deck (normal ends, searches that fail, throats refused, zero damages): the
// reports, the console and the status are the same bytes with --html as without it, and every
// page written is a whole, self-contained page.
TEST(HtmlPages, PagesOfTheIdentityDecksChangeNoReportByte)
{
    const std::string decks = std::string(PELNO_TEST_DATA) + "/identity/decks";
    const std::string context = std::string(PELNO_TEST_DATA) + "/identity/contexte.txt";
    std::size_t pages = 0;
    for (const std::string& deck : Files(decks)) {
        const std::string plain = MakeTempDirectory();
        const std::string with = MakeTempDirectory();
        const std::string html = MakeTempDirectory();
        const std::string data = decks + "/" + deck;
        // The same deck runs once without and once with --html, each into its own output
        // directory, so the reports can be compared file by file.
        const ProgramResult a = RunProgram({"-d", data, "-c", context, "-o", plain + "/"}, "", {"LC_ALL=C"});
        const ProgramResult b =
            RunProgram({"-d", data, "-c", context, "-o", with + "/", "--html", html}, "", {"LC_ALL=C"});
        EXPECT_EQ(a.status, b.status) << deck;
        EXPECT_EQ(a.errorOutput, b.errorOutput) << deck;
        ASSERT_EQ(Files(plain), Files(with)) << deck;
        for (const std::string& report : Files(plain)) {
            EXPECT_EQ(ReadFile(plain + "/" + report), ReadFile(with + "/" + report)) << deck << " " << report;
        }
        for (const std::string& page : Files(html)) {
            ExpectSelfContained(ReadFile(html + "/" + page), deck + " " + page);
            ++pages;
        }
    }
    // The bound fails the test if --html wrote pages for only a few decks, which the per-page
    // checks alone would not catch.
    EXPECT_GT(pages, 50u);
}

TEST(HtmlPages, TwoRequestsAppendingToOneReportGetTwoPages)
{
    RunResults results;
    // Both requests name the same report file; the number prefix is what keeps their pages apart.
    for (std::size_t number : {1u, 2u}) {
        RequestResult request;
        request.number = number;
        request.reportFile = "commun.txt";
        request.historyName = "H" + std::to_string(number);
        results.requests.push_back(request);
    }
    const std::string html = MakeTempDirectory();
    EXPECT_EQ(HtmlPages::Write(html, RunInfo(), results), 0);
    EXPECT_EQ(Files(html), (std::set<std::string> {"01-commun.txt.html", "02-commun.txt.html"}));
    EXPECT_NE(ReadFile(html + "/02-commun.txt.html").find("H2"), std::string::npos);

    RequestResult many;
    many.number = 123;
    many.reportFile = "../r\xE9sultat 1.txt ";
    // A number wider than two digits is written in full. The expected name shows the leading dot,
    // the slash, the non-ASCII byte and the inner blank each turned into '_', and the trailing
    // blank dropped.
    EXPECT_EQ(HtmlPages::FileName(many), "123-_._r_sultat_1.txt.html");
    // Writing into a directory that does not exist returns 290 rather than creating it.
    EXPECT_EQ(HtmlPages::Write(html + "/absent", RunInfo(), results), 290);
}

TEST(HtmlPages, AFailedRequestShowsItsErrorAndEscapesTheTextsOfTheFiles)
{
    RequestResult request;
    request.number = 4;
    request.kind = RequestResult::Kind::WeldSeam;
    // The test expects the lone 0xFF byte to come out as the two-byte UTF-8 sequence C3 BF, and
    // the tags to be escaped rather than emitted.
    request.historyName = "<script>alert(1)</script>\xFF";
    request.zoneName = "A&B \"C\"";
    request.reportFile = "r.txt";
    request.code = 220;
    // The literal is split so that "chec" is not read as more hex digits of the \xE9 escape, since
    // 'c' is a hex digit.
    request.message = "<CPelnoFatigueClause::Damage> : \xE9"
                      "chec";
    // An empty result stands for a request stopped before any stage, which the page reports as
    // "aucune".
    request.weldSeam = std::make_shared<WeldDamageResult>();  // failed before anything was computed
    const std::string page = HtmlPages::Page(RunInfo(), request);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;\xC3\xBF"), std::string::npos);
    EXPECT_NE(page.find("A&amp;B &quot;C&quot;"), std::string::npos);
    EXPECT_NE(page.find("erreur 220"), std::string::npos);
    EXPECT_NE(page.find("&lt;CPelnoFatigueClause::Damage&gt; : \xC3\xA9"
                        "chec"),
              std::string::npos);
    EXPECT_NE(page.find("Étape atteinte avant l&#39;arrêt : aucune."), std::string::npos);
    EXPECT_TRUE(Plots(page).empty());  // nothing to draw, each section says so
    EXPECT_NE(page.find("Les cycles n&#39;ont pas été comptés."), std::string::npos);
    ExpectSelfContained(page, "failed");
}

TEST(HtmlPages, ZeroDamageIsToldPlainlyWithoutABrokenPlot)
{
    RequestResult request;
    request.number = 1;
    request.kind = RequestResult::Kind::UnweldedZone;
    auto result = std::make_shared<UWZoneDamageResult>();
    result->stage = UWZoneDamageResult::Stage::Searched;
    result->end = UWZoneDamageResult::End::ZeroDamage;
    // The plane angles come from the search's own table, so the page's "10,000°" follows from
    // whatever index 4 holds.
    result->plane.theta = CriticalPlaneSearch::Angles()[4];  // 10 degrees
    result->plane.origin = 2;
    // There are 72 × 72 = 5184 planes, each with zero damage and a count of 0; this is the count
    // the page is expected to quote.
    result->planes.assign(72 * 72, CriticalPlaneSearch::PlaneDamage {0.0, 0});
    request.unweldedZone = result;
    const std::string page = HtmlPages::Page(RunInfo(), request);
    EXPECT_NE(page.find("Le taux d&#39;endommagement sur le plan critique est nul !"), std::string::npos);
    // A zero total is printed in the same four-decimal exponent form as any other total; PageTotal
    // has already swapped the comma for '.'.
    EXPECT_EQ(PageTotal(page), "0.0000e+00");
    EXPECT_NE(page.find("Theta = 10,000°, Phi = 0,000°, instant d&#39;origine N0 = 2"), std::string::npos);
    EXPECT_NE(page.find("Le dommage est nul sur les 5184 plans"), std::string::npos);
    EXPECT_NE(page.find("Aucun cycle n&#39;endommage"), std::string::npos);
    // With zero damage nothing is drawn, and each section gives a sentence instead of an empty
    // plot.
    EXPECT_TRUE(Plots(page).empty());
    ExpectSelfContained(page, "zero");
}

}  // namespace
