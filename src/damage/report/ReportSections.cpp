/*
 * Writes the report sections that the damage procedures share, through a ReportWriter and from
 * values the caller already holds. Several of these sections end by putting the stream back into
 * fixed notation, so the rows the caller writes next come out fixed. None of them resets the
 * precision, so WriteTotal leaves a precision of 4 on the stream.
 */
#include "damage/report/ReportSections.h"

#include <iomanip>
#include <string>

void ReportSections::WriteTitle(ReportWriter& w, int width, std::initializer_list<const char*> lines)
{
    w.NewLines();
    w.Box('*', width, lines);
    w.NewLines();
}

void ReportSections::WriteHistory(ReportWriter& w, std::initializer_list<const char*> titles,
                                  const CPelnoFatigueHistorique& history)
{
    w.Box('*', 63, titles).NewLines();
    w.Stream() << history;
    w.NewLines().FormFeed().NewLines();
}

void ReportSections::WriteSeries(ReportWriter& w, const std::vector<std::int32_t>& instants,
                                 const std::vector<double>& values)
{
    std::ostream& out = w.Stream();
    // Only the values are affected by fixed notation, since the instants are integers. The loop
    // runs over values, so instants must hold at least as many entries. Each value keeps the
    // precision already set on the stream.
    out << std::fixed;
    for (std::size_t k = 0; k < values.size(); ++k) {
        out << "| " << std::setw(10) << instants[k] << " | " << std::setw(10) << values[k] << " |\n";
    }
}

void ReportSections::WriteCycleTableHead(ReportWriter& w, std::size_t count, std::initializer_list<const char*> headers)
{
    w.NewLines();
    w.Box('+', 73, {"+ Taille des cycles de contraintes extraits de l'historique de DSigmaEq +"});
    w.NewLines();
    w.Text("Nombres des cycles extraits de l'historique : ");
    w.Stream() << count << '\n';
    w.NewLines();
    w.Lines(headers);
    // The stream is left in fixed notation for the cycle rows that the caller writes under these
    // headers.
    w.Stream() << std::fixed;
}

void ReportSections::WriteZeroDamage(ReportWriter& w, const char* finding, const char* totalLine)
{
    w.NewLines().Line(finding).NewLines();
    w.Line(totalLine);
    // The temporary border string lives until the end of this statement, which is long enough for
    // Line to read its c_str.
    w.Line(std::string(53, '*').c_str());
    w.Stream() << std::fixed;
    w.NewLines();
}

void ReportSections::WriteWeldDamageHead(ReportWriter& w, const char* ceNote, double thickness, double Ce,
                                         double largest)
{
    std::ostream& out = w.Stream();
    w.NewLines();
    w.Box('+', 40, {"+ Calcul final du taux d'endommagement +"}).NewLines();
    w.Line("Les coefficients de corrections Ce, CtR qui doivent être appliqués sont calculés selon C11.3.12.4");
    // A null ceNote skips this line; the throat passes its note that Ce is 1.
    if (ceNote != nullptr) w.Line(ceNote);
    w.Lines({
        "La recherche du nombre des cycles admissibles N est faite selon C11.3.12",
        "Le cumul des taux d'endommagement est effectué selon C11.3.12",
    });
    w.NewLines();
    w.Text("Plus grande épaisseur des composants soudés : ");
    // The thickness, Ce and the largest cycle use whatever notation and precision the stream
    // already holds, since fixed is set only after them.
    out << thickness << '\n';
    w.Text("Coefficient de correction d'épaisseur Ce    : ");
    out << Ce << '\n';
    w.NewLines();
    w.Text("Plus grand cycle du spectre de calcul (MPa) : ");
    out << largest << '\n';
    w.NewLines();
    w.Line("| Temps1 | Temps2 | Temps3 |  DSigmaR  |   Temp.  |   CtR   |   Cr    |     N      |  Dommage   |");
    w.Line("| Début  | Pic    | Fin    |           |          |         |         |            |            |");
    out << std::fixed;
}

void ReportSections::WriteTotal(ReportWriter& w, double total)
{
    w.NewLines(3);
    w.Text("Taux d'endommagement total pour l'historique de contraintes : ");
    // Only the total goes in scientific with 4 digits, so 0.00012 prints as 1.2000e-04,
    // right-aligned in 10 characters. The precision of 4 stays on the stream after the fixed
    // notation below.
    w.Stream() << std::setw(10) << std::setprecision(4) << std::scientific << total << '\n';
    w.Line(std::string(61, '*').c_str());
    w.Stream() << std::fixed;
    w.FormFeed();
}
